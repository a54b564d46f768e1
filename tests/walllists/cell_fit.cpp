#include "tests/walllists/cell_fit.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include "platform/textdoc/document.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::walllists::testing {

std::vector<std::string> wordsWiderThanTheirCells(const textdoc::Document& doc, bool amountsOnly) {
  std::vector<std::string> out;
  static const QRegularExpression amountAndCurrency(QStringLiteral("(-?[\\d.]+,\\d\\d) (\\S+)"));
  static const QRegularExpression amount(QStringLiteral("^-?[\\d.]+,\\d\\d(\u00a0\\S+)?$"));
  for (const auto& [code, part] : doc.parts) {
    for (const textdoc::Block& block : part.blocks) {
      const auto* table = std::get_if<textdoc::Table>(&block);
      if (!table) continue;
      for (size_t r = 0; r < table->rows.size(); ++r) {
        const textdoc::Row& row = table->rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
          const double room = row.cells[c].width - 2.0 * row.gap;
          for (const textdoc::Paragraph& p : row.cells[c].paragraphs) {
            QString text;
            textdoc::CharFormat format;
            for (const textdoc::Inline& i : p.inlines) {
              if (i.kind != textdoc::Inline::Kind::Text) continue;
              if (text.isEmpty()) format = i.format;
              text += QString::fromStdU32String(i.text);
            }
            QString joined = text;
            joined.replace(amountAndCurrency, QStringLiteral("\\1\u00a0\\2"));
            const QFontMetricsF metrics(textdoc::qtFont(doc, format));
            for (const QString& word : joined.split(QRegularExpression(QStringLiteral("[ \\r\\n\\t]")),
                                                    Qt::SkipEmptyParts)) {
              if (amountsOnly && !amount.match(word).hasMatch()) continue;
              const double wide = metrics.horizontalAdvance(word);
              if (wide <= room) continue;
              out.push_back("table " + std::to_string(table->id) + " row " + std::to_string(r + 1) + " column " +
                            std::to_string(c + 1) + ": \"" + word.toStdString() + "\" needs " +
                            std::to_string(static_cast<int>(wide)) + " twips, has " +
                            std::to_string(static_cast<int>(room)));
            }
          }
        }
      }
    }
  }
  return out;
}

}  // namespace kav::walllists::testing
