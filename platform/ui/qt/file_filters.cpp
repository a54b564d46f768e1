/*
 * Turns "Description|pattern" pairs into Qt filter entries; "Disketten|*.d81;*.D81" becomes
 * "Disketten (*.d81 *.D81)".
 */
#include "platform/ui/qt/file_filters.h"

namespace kav::ui {

QStringList qtFileFilters(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList result;
  // A description with no pattern after it (an odd count of parts) is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    patterns.removeDuplicates();
    // An entry with no patterns matches everything.
    QString joined = patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
    // A description that already names its patterns in brackets would confuse Qt's parser.
    description.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
    // An empty description shows the patterns instead, as "*.rtf (*.rtf)".
    result << QStringLiteral("%1 (%2)").arg(description.isEmpty() ? joined : description, joined);
  }
  return result;
}

}  // namespace kav::ui
