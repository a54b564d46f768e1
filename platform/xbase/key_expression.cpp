/*
 * Parses an index key expression over a data file's fields into a tree of nodes, then evaluates
 * that tree against a record to produce key bytes. The grammar takes field names, the functions
 * UPPER, DTOS and STR, and "+" joining texts. Each node gets its result type and fixed width while
 * parsing, so parse() knows the key size before any record is read. evaluate() pads or cuts text
 * keys to that size and turns numeric keys into text whose byte order follows numeric order.
 */
#include "platform/xbase/key_expression.h"

#include <cctype>
#include <cstdio>

#include "platform/base/numbers.h"

namespace kav::xbase {

// A node yields text of a fixed width ('C', 'D', 'L') or a number ('N').
struct KeyExpression::Node {
  // kind selects how textOf builds the value; field is the column index, used only by Field nodes,
  // and children hold a function's argument or the joined parts.
  enum Kind { Field, Upper, Str, Dtos, Concat } kind = Field;
  char type = 'C';
  int width = 0;
  int decimals = 0;
  int field = -1;
  std::vector<std::shared_ptr<const Node>> children;
};

namespace {

using NodePtr = std::shared_ptr<const KeyExpression::Node>;
using Node = KeyExpression::Node;

// Upper-cases Windows-1252 bytes one for one, so a key's width never changes: ASCII and accented
// letters each move by a fixed code distance.
std::string upper1252(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') b -= 32;
    else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) b -= 32;  // à..þ except ÷
    else if (b == 0x9A || b == 0x9C || b == 0x9E) b -= 16;  // š œ ž
    else if (b == 0xFF) b = 0x9F;                            // ÿ
    c = static_cast<char>(b);
  }
  return out;
}

// A number that does not fit becomes width asterisks, so the key keeps its length.
std::string formatNumber(double value, int width, int decimals) {
  std::string text = fixedNumberText(value, decimals, width);
  if (text.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
  return text;
}

class Parser {
 public:
  Parser(std::string_view text, const std::vector<FieldInfo>& fields) : text_(text), fields_(fields) {}

  // fail() keeps only the earliest message, so the first error is the one reported; text left
  // after a complete expression is also an error.
  NodePtr parseAll(std::string* error) {
    NodePtr node = parseSum();
    skipBlanks();
    if (node && pos_ != text_.size()) fail("unexpected \"" + std::string(text_.substr(pos_)) + "\"");
    if (!error_.empty()) {
      *error = error_;
      return nullptr;
    }
    return node;
  }

 private:
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }
  void skipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool take(char c) {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::string word() {
    skipBlanks();
    size_t start = pos_;
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
      ++pos_;
    std::string w(text_.substr(start, pos_ - start));
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
  }
  std::optional<int> integer() {
    std::string w = word();
    // At most three digits, so stoi cannot overflow and a STR length stays small.
    if (w.empty() || w.find_first_not_of("0123456789") != std::string::npos || w.size() > 3) {
      fail("a number was expected");
      return std::nullopt;
    }
    return std::stoi(w);
  }

  // Every joined part must be text or a date; the joined width is the sum, so a 10-wide name plus
  // an 8-wide date gives 18.
  NodePtr parseSum() {
    NodePtr first = parseTerm();
    if (!first) return nullptr;
    if (!take('+')) return first;
    auto concat = std::make_shared<Node>();
    concat->kind = Node::Concat;
    concat->children.push_back(first);
    do {
      NodePtr next = parseTerm();
      if (!next) return nullptr;
      concat->children.push_back(next);
    } while (take('+'));
    for (const NodePtr& child : concat->children) {
      if (child->type != 'C' && child->type != 'D') {
        fail("only texts can be joined with \"+\"");
        return nullptr;
      }
      concat->width += child->width;
    }
    concat->type = 'C';
    return concat;
  }

  NodePtr parseTerm() {
    std::string name = word();
    if (name.empty()) {
      fail("a field name or function was expected");
      return nullptr;
    }
    // A word without "(" is a field name; word() has upper-cased it, and it must equal the stored
    // name exactly.
    if (!take('(')) return fieldNode(name);
    auto node = std::make_shared<Node>();
    // The argument may itself be a whole sum, so UPPER(A + B) is accepted.
    NodePtr arg = parseSum();
    if (!arg) return nullptr;
    node->children.push_back(arg);
    if (name == "UPPER") {
      if (arg->type != 'C') fail("UPPER needs a text");
      node->kind = Node::Upper;
      node->type = 'C';
      node->width = arg->width;
    } else if (name == "DTOS") {
      if (arg->type != 'D') fail("DTOS needs a date");
      node->kind = Node::Dtos;
      node->type = 'C';
      node->width = 8;
    } else if (name == "STR") {
      if (arg->type != 'N') fail("STR needs a number");
      node->kind = Node::Str;
      node->type = 'C';
      // STR defaults to width 10 with no decimals; STR(X, 8, 2) gives 8 characters with 2
      // decimals.
      node->width = 10;
      if (take(',')) {
        if (auto len = integer()) node->width = *len;
        if (take(',')) {
          if (auto dec = integer()) node->decimals = *dec;
        }
      }
      if (node->width < 1 || node->decimals < 0 || node->decimals >= node->width)
        fail("STR has a length or decimals out of range");
    } else {
      fail("unknown function " + name);
    }
    if (!take(')')) fail("\")\" was expected");
    // Type errors above still let parsing reach the closing parenthesis, but any recorded error
    // makes the term null.
    return error_.empty() ? node : nullptr;
  }

  NodePtr fieldNode(const std::string& name) {
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (fields_[i].name != name) continue;
      const FieldInfo& f = fields_[i];
      auto node = std::make_shared<Node>();
      node->field = static_cast<int>(i);
      node->width = f.width;
      node->decimals = f.decimals;
      // 'F' is treated as 'N'; memo and any other type cannot take part in a key.
      switch (f.type) {
        case 'C': case 'D': case 'L': node->type = f.type; break;
        case 'N': case 'F': node->type = 'N'; break;
        default:
          fail("field " + name + " cannot be part of a key");
          return nullptr;
      }
      return node;
    }
    fail("unknown field " + name);
    return nullptr;
  }

  std::string_view text_;
  const std::vector<FieldInfo>& fields_;
  size_t pos_ = 0;
  std::string error_;
};

// Only field nodes have type 'N', so reading the node's own field covers every numeric argument
// STR can get.
double numberOf(const Node& node, const KeyExpression::FieldReader& field) {
  return Val(field(node.field));
}

std::string textOf(const Node& node, const KeyExpression::FieldReader& field) {
  switch (node.kind) {
    case Node::Field:
      return std::string(field(node.field));
    case Node::Upper:
      return upper1252(textOf(*node.children[0], field));
    // A date field already holds CCYYMMDD, so DTOS passes the text through unchanged.
    case Node::Dtos:
      return textOf(*node.children[0], field);
    case Node::Str:
      return formatNumber(numberOf(*node.children[0], field), node.width, node.decimals);
    case Node::Concat: {
      std::string out;
      for (const NodePtr& child : node.children) out += textOf(*child, field);
      return out;
    }
  }
  return {};
}

}  // namespace

std::optional<KeyExpression> KeyExpression::parse(std::string_view text,
                                                  const std::vector<FieldInfo>& fields,
                                                  std::string* error) {
  std::string message;
  NodePtr root = Parser(text, fields).parseAll(&message);
  // The root's width is the key size, which must be 1 to 250 bytes.
  if (root && (root->width < 1 || root->width > 250)) {
    root = nullptr;
    message = "the key is longer than 250 bytes";
  }
  if (!root) {
    if (error) *error = "key expression \"" + std::string(text) + "\": " + message;
    return std::nullopt;
  }
  KeyExpression expr;
  expr.text_ = std::string(text);
  expr.root_ = root;
  expr.numeric_ = root->type == 'N';
  expr.keySize_ = root->width;
  expr.decimals_ = expr.numeric_ ? root->decimals : 0;
  return expr;
}

std::string KeyExpression::evaluate(const FieldReader& field) const {
  if (numeric_) return numericKey(numberOf(*root_, field), keySize_, decimals_);
  std::string key = textOf(*root_, field);
  // Text keys are padded with blanks or cut to the key size, so every key of one index has the
  // same length.
  key.resize(static_cast<size_t>(keySize_), ' ');
  return key;
}

// Leading blanks become zeros; for a negative number the sign becomes a zero and then every digit
// d becomes the character d places below ',', which lies below '0'. Negatives thus sort before
// positives, and a larger magnitude gives smaller bytes: with size 4, 5 gives "0005", while -5,
// formatted "  -5", gives four characters all below '0', ending lower for -7 than for -5.
std::string KeyExpression::numericKey(double value, int size, int decimals) {
  std::string key = formatNumber(value, size, decimals);
  size_t i = 0;
  while (i < key.size() && key[i] == ' ') key[i++] = '0';
  if (i < key.size() && key[i] == '-') {
    key[i] = '0';
    for (char& c : key) {
      if (c >= '0' && c <= '9') c = static_cast<char>(',' - (c - '0'));
    }
  }
  return key;
}

}  // namespace kav::xbase
