/*
 * Runs an automation script line by line. run feeds each line to runLine, which skips blanks and
 * "#" lines and hands the rest to Impl::statement. statement dispatches on a leading keyword (try,
 * echo, queue, release, set), then tries a sum, and otherwise parses a member call, property get
 * or property put. Created objects and kept results live in two name maps inside Impl, shared by
 * all later lines. A RecordingUi is installed as the host UI for the runner's lifetime; it prints
 * message boxes and replays queued dialog answers. A ParseError ends the run with 2, and an
 * automation failure outside "try" ends it with 1.
 */
#include "tools/script/script_runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/base/textcase.h"
#include "platform/ui/recording_ui.h"

namespace kav::tools {

using automation::AutoRef;
using automation::CallResult;
using automation::InvokeKind;
using automation::Variant;

const char* const kScriptHelp = R"(Script syntax (one statement a line; "#" starts a comment line):

  set NAME = CreateObject("ProgID")   create an object by ProgID (any letter case)
  OBJ.Member(arg, ...)                call a member; prints "OBJ.Member -> <type> <value>"
  VAR = OBJ.Member(arg, ...)          call and keep the result in VAR (also printed)
  VAR = a + b                         add two whole numbers (literals or variables)
  OBJ.Property                        get a property (or call a member without arguments)
  OBJ.Property = value                put a property
  try STATEMENT                       an automation error is printed and the script goes on
  release NAME                        release an object
  queue file "path" | queue file cancel       answer the next file dialog
  queue pick N | queue pick cancel            answer the next pick-from-list dialog (0-based)
  queue answer ok|cancel|yes|no|retry         answer the next message box
  echo TEXT                           print TEXT

Arguments: "text" ("" for a quote; ${NAME} is replaced by the environment
variable NAME), 12 (I4), 12% (I2), 12& (I4), 1.5 (R8), 1.5! (R4),
True / False (Bool), #2026-12-31# (Date), Empty, Null, or a variable.

Message boxes are printed as: MsgBox [title] text
Without "try", the first automation error ends the run with exit code 1,
printing: error NAME (0xCODE): description
)";

namespace {

// runLine catches only this type, so it separates unreadable statements (exit 2, with the line
// number) from automation failures, which report returns as 1.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Carriage returns are stripped too, so scripts with CRLF line ends parse; an all-blank string
// gives "".
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each "${NAME}" is replaced by the variable's value, or by nothing when it is unset; a "${" with
// no closing brace is copied as it stands. With X=7, "a${X}b" gives "a7b".
std::string expandEnvironment(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '{') {
      size_t close = s.find('}', i + 2);
      if (close != std::string::npos) {
        const char* v = std::getenv(s.substr(i + 2, close - i - 2).c_str());
        out += v ? v : "";
        i = close;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

struct ScriptRunner::Impl {
  std::ostream& out;
  ui::RecordingUi ui;
  // Declared after ui, so it is destroyed first and never outlives the RecordingUi it installs.
  std::unique_ptr<ui::ScopedHostUi> scope;
  std::map<std::string, AutoRef> objects;  // keys in lower case
  std::map<std::string, Variant> variables;

  explicit Impl(std::ostream& o) : out(o) {
    ui.onMessage([this](const ui::MessageRequest& m) { out << "MsgBox [" << m.title << "] " << m.text << "\n"; });
    scope = std::make_unique<ui::ScopedHostUi>(ui);
  }

  // Splits "a, "b,c", 3" at top-level commas.
  std::vector<std::string> splitArguments(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    bool inString = false, inDate = false;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == '"' && !inDate) {
        if (inString && i + 1 < text.size() && text[i + 1] == '"') {
          current += "\"\"";
          ++i;
          continue;
        }
        inString = !inString;
      } else if (c == '#' && !inString) {
        inDate = !inDate;
      } else if (c == ',' && !inString && !inDate) {
        parts.push_back(trim(current));
        current.clear();
        continue;
      }
      current += c;
    }
    if (inString) throw ParseError("unterminated string");
    if (!trim(current).empty() || !parts.empty()) parts.push_back(trim(current));
    return parts;
  }

  // Tokens are tried in order: string, date, the four keywords, number, then a name. A suffix is
  // stripped before the number test: "12%" gives I2, "12&" and "12" give I4, "12!" and "1.5!" give
  // R4, and "1.5" gives R8.
  Variant literal(const std::string& token) {
    if (token.empty()) throw ParseError("missing argument");
    if (token.front() == '"') {
      if (token.size() < 2 || token.back() != '"') throw ParseError("bad string " + token);
      std::string s;
      // Skipping one character of each doubled pair unescapes quotes: the token "a""b" in quotes
      // yields a"b. Environment expansion runs after the unescaping.
      for (size_t i = 1; i + 1 < token.size(); ++i) {
        if (token[i] == '"' && token[i + 1] == '"') ++i;
        s += token[i];
      }
      return Variant(expandEnvironment(s));
    }
    if (token.front() == '#') {
      int y, m, d;
      if (std::sscanf(token.c_str(), "#%d-%d-%d#", &y, &m, &d) != 3) throw ParseError("bad date " + token);
      return Variant::date(toOleDate(CivilDate{y, m, d}));
    }
    if (equalsIgnoringCase(token, "True")) return Variant(true);
    if (equalsIgnoringCase(token, "False")) return Variant(false);
    if (equalsIgnoringCase(token, "Empty")) return Variant();
    if (equalsIgnoringCase(token, "Null")) return Variant::null();
    char suffix = token.back();
    std::string number = (suffix == '%' || suffix == '&' || suffix == '!') ? token.substr(0, token.size() - 1) : token;
    char* end = nullptr;
    if (!number.empty() && (std::isdigit(static_cast<unsigned char>(number[0])) || number[0] == '-' || number[0] == '+' || number[0] == '.')) {
      bool real = number.find_first_of(".eE") != std::string::npos;
      if (suffix == '%' && !real) {
        long v = std::strtol(number.c_str(), &end, 10);
        // A nonzero *end means characters follow the digits, so "12x%" and "40000%" are both
        // rejected.
        if (*end || v < -32768 || v > 32767) throw ParseError("bad 16-bit integer " + token);
        return Variant(static_cast<int16_t>(v));
      }
      if (!real && suffix != '!') {
        long long v = std::strtoll(number.c_str(), &end, 10);
        if (*end || v < INT32_MIN || v > INT32_MAX) throw ParseError("bad integer " + token);
        return Variant(static_cast<int32_t>(v));
      }
      const LeadingNumber parsed = leadingNumber(number);
      // leadingNumber must consume the whole text, and infinities and NaN are refused.
      if (parsed.length != number.size() || !std::isfinite(parsed.value)) throw ParseError("bad number " + token);
      if (suffix == '!') return Variant(static_cast<float>(parsed.value));
      return Variant(parsed.value);
    }
    // Variables are searched before objects, so a variable shadows an object of the same name; an
    // object is passed as an object reference.
    auto var = variables.find(toLower(token));
    if (var != variables.end()) return var->second;
    auto obj = objects.find(toLower(token));
    if (obj != objects.end()) return Variant(automation::Ref<automation::Object>(obj->second.get()));
    throw ParseError("unknown name " + token);
  }

  AutoRef& object(const std::string& name) {
    auto it = objects.find(toLower(name));
    if (it == objects.end()) throw ParseError("no object named " + name);
    return it->second;
  }

  // The error line is printed even under try; tolerate only turns the returned 1 into 0.
  int report(const CallResult& r, const std::string& what, bool tolerate) {
    if (r.ok()) return 0;
    out << "error " << automation::hresultName(r.code) << " (" << automation::hresultHex(r.code) << ")";
    if (!r.description.empty()) out << ": " << r.description;
    out << "\n";
    (void)what;
    return tolerate ? 0 : 1;
  }

  int statement(std::string line, bool tolerate) {
    // Keywords match in lower case only, and "try" recurses with tolerate set, so "try try X" also
    // works.
    if (line.rfind("try ", 0) == 0) return statement(trim(line.substr(4)), true);
    // Requiring a space or the end of the line after "echo" keeps a line such as "echoer.Run" a
    // member call.
    if (line.rfind("echo", 0) == 0 && (line.size() == 4 || line[4] == ' ')) {
      out << expandEnvironment(trim(line.substr(4))) << "\n";
      return 0;
    }
    if (line.rfind("queue ", 0) == 0) return queue(trim(line.substr(6)));
    if (line.rfind("release ", 0) == 0) {
      std::string name = toLower(trim(line.substr(8)));
      if (!objects.erase(name)) throw ParseError("no object named " + name);
      return 0;
    }
    if (line.rfind("set ", 0) == 0) {
      // The first "=" splits the line. Because the ProgID goes through literal, it may be a quoted
      // string with ${NAME} or a variable.
      size_t eq = line.find('=');
      if (eq == std::string::npos) throw ParseError("set needs '='");
      std::string name = trim(line.substr(4, eq - 4));
      std::string rhs = trim(line.substr(eq + 1));
      const std::string prefix = "createobject(";
      if (toLower(rhs).rfind(prefix, 0) != 0 || rhs.back() != ')') throw ParseError("set NAME = CreateObject(\"ProgID\")");
      Variant progId = literal(trim(rhs.substr(prefix.size(), rhs.size() - prefix.size() - 1)));
      auto created = automation::createObject(progId.toString());
      // Printed before report, so a failure shows "-> failed" followed by the error line.
      out << "set " << name << " = CreateObject(" << progId.toString() << ") -> " << (created.ok() ? "Object" : "failed") << "\n";
      CallResult r;
      r.code = created.code;
      r.description = created.description;
      // Stored only on success, replacing any object already held under that name.
      if (created.ok()) objects[toLower(name)] = created.object;
      return report(r, name, tolerate);
    }

    // sum declines any line containing '.', '"' or '(', so calls and property statements reach the
    // parsing below.
    if (int rc = 0; sum(line, &rc)) return rc;

    // [VAR =] OBJ.Member(args) | OBJ.Property = value | OBJ.Property
    std::string target;
    size_t dot = line.find('.');
    size_t eq = line.find('=');
    // An assignment target exists only when "=" comes before the first dot: "x = o.M(1)" keeps x,
    // and "o.P = 3" is a property put. A line with "=" but no dot becomes a target too, and then
    // fails with "expected OBJ.Member".
    if (eq != std::string::npos && eq < dot) {
      target = trim(line.substr(0, eq));
      line = trim(line.substr(eq + 1));
      dot = line.find('.');
    }
    if (dot == std::string::npos) throw ParseError("expected OBJ.Member");
    std::string objName = trim(line.substr(0, dot));
    std::string rest = line.substr(dot + 1);
    size_t nameEnd = 0;
    while (nameEnd < rest.size() && isIdent(rest[nameEnd])) ++nameEnd;
    std::string member = rest.substr(0, nameEnd);
    std::string tail = trim(rest.substr(nameEnd));
    AutoRef& obj = object(objName);
    CallResult r;
    std::string shown = objName + "." + member;
    // A put is allowed only without a target; "v = o.P = 3" fails below with "expected
    // (arguments)".
    if (!tail.empty() && tail[0] == '=' && target.empty()) {
      Variant value = literal(trim(tail.substr(1)));
      r = obj.tryCall(member, {value}, InvokeKind::PropertyPut);
      if (r.ok()) out << shown << " = " << value.describe() << "\n";
      return report(r, shown, tolerate);
    }
    std::vector<Variant> args;
    // No tail means a property get, while any parentheses, even "()", make it a method call.
    InvokeKind kind = InvokeKind::PropertyGet;
    if (!tail.empty()) {
      if (tail.front() != '(' || tail.back() != ')') throw ParseError("expected (arguments)");
      for (const std::string& a : splitArguments(tail.substr(1, tail.size() - 2))) args.push_back(literal(a));
      kind = InvokeKind::Method;
    }
    r = obj.tryCall(member, args, kind);
    if (r.ok()) {
      if (!target.empty()) {
        variables[toLower(target)] = r.value;
        out << target << " = " << r.value.describe() << "\n";
      } else {
        out << shown << " -> " << r.value.describe() << "\n";
      }
    }
    return report(r, shown, tolerate);
  }

  // "VAR = a + b": true when the line is such a sum.
  bool sum(const std::string& line, int* rc) {
    // "+" is searched only after "=". In "n = a + 2", eq is 2 and plus is 6.
    const size_t eq = line.find('='), plus = line.find('+', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || plus == std::string::npos || line.find_first_of(".\"(") != std::string::npos)
      return false;
    const std::string target = trim(line.substr(0, eq));
    if (target.empty() || !std::all_of(target.begin(), target.end(), isIdent)) return false;
    const Variant a = literal(trim(line.substr(eq + 1, plus - eq - 1)));
    const Variant b = literal(trim(line.substr(plus + 1)));
    // The sum is done in 64 bits so an overflow can be caught: "n = 2147483647 + 1" throws "sum
    // out of range".
    const long long total = static_cast<long long>(a.toInt()) + b.toInt();
    if (total < INT32_MIN || total > INT32_MAX) throw ParseError("sum out of range");
    variables[toLower(target)] = Variant(static_cast<int32_t>(total));
    out << target << " = " << variables[toLower(target)].describe() << "\n";
    *rc = 0;
    return true;
  }

  int queue(const std::string& what) {
    // The first word, lower-cased, picks the dialog kind. "cancel" is checked before literal, so
    // any other file or pick value must be a quoted string, a number or a variable.
    std::string kind = toLower(what.substr(0, what.find(' ')));
    std::string arg = what.find(' ') == std::string::npos ? "" : trim(what.substr(what.find(' ') + 1));
    bool cancel = equalsIgnoringCase(arg, "cancel");
    if (kind == "file") {
      if (cancel) ui.queueFile(std::nullopt);
      else ui.queueFile(literal(arg).toString());
    } else if (kind == "pick") {
      if (cancel) ui.queuePick(std::nullopt);
      else ui.queuePick(literal(arg).toInt());
    } else if (kind == "answer") {
      // Besides the answers in the help text, "abort" and "ignore" are accepted, in any letter
      // case.
      static const std::pair<const char*, ui::Answer> answers[] = {
          {"ok", ui::Answer::Ok}, {"cancel", ui::Answer::Cancel}, {"yes", ui::Answer::Yes},
          {"no", ui::Answer::No}, {"retry", ui::Answer::Retry}, {"abort", ui::Answer::Abort},
          {"ignore", ui::Answer::Ignore}};
      bool found = false;
      for (auto& [name, answer] : answers)
        if (equalsIgnoringCase(arg, name)) {
          ui.queueAnswer(answer);
          found = true;
        }
      if (!found) throw ParseError("unknown answer " + arg);
    } else {
      throw ParseError("queue file|pick|answer");
    }
    return 0;
  }
};

ScriptRunner::ScriptRunner(std::ostream& out) : impl_(new Impl(out)) {}
ScriptRunner::~ScriptRunner() { delete impl_; }

// Only ParseError is caught here; its message goes to the same output stream as results.
int ScriptRunner::runLine(const std::string& raw, int lineNumber) {
  std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return 0;
  try {
    return impl_->statement(line, false);
  } catch (const ParseError& e) {
    impl_->out << "line " << lineNumber << ": " << e.what() << "\n";
    return 2;
  }
}

// The counter advances for blank and comment lines too, so reported numbers match the file. The
// first nonzero code stops the run.
int ScriptRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    int rc = runLine(line, ++number);
    if (rc) return rc;
  }
  return 0;
}

}  // namespace kav::tools
