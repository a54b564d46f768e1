#pragma once
// The bill of quantities that the GAEB 90 writer collects: Lose, positions
// (groups) and sub-positions, and the calling protocol that fills it. Texts
// are kept as the caller passed them (UTF-8).

#include <memory>
#include <string>
#include <vector>

namespace kav::exportwriter {

// One record type for positions and sub-positions. Of a position only the
// name and its children reach the file; of a sub-position only its quantity,
// unit and texts.
struct LVPosition {
  LVPosition* parent = nullptr;
  std::string name;
  std::string kurzText;
  std::string langText;
  std::string einheit;
  double menge = 0;
  std::vector<std::unique_ptr<LVPosition>> positions;     // nested positions
  std::vector<std::unique_ptr<LVPosition>> subPositions;
};

// One section of the bill. Its name is kept but written nowhere.
struct LVLos {
  std::string name;
  std::vector<std::unique_ptr<LVPosition>> positions;
};

struct Bill {
  std::string leistungsverzeichnis;
  std::string projekt;
  std::string auftraggeber;
  std::string waehrung = "Euro";
  std::string waehrungKurz = "EUR";
  std::string datum;
  char formatLetter = 'L';
  std::vector<LVLos> lose;
};

// Fills a Bill through the Begin/End protocol. The open position is the one
// the next setter addresses. A refused call changes nothing and returns false.
class BillCollector {
 public:
  Bill& bill() { return bill_; }
  const Bill& bill() const { return bill_; }

  // The number of Lose now held.
  int addLos(std::string name);
  // Nested under the open position (then `los` is not looked at), else
  // appended to Los number `los` (1-based). Refused without such a Los.
  bool beginPosition(int los, std::string name);
  bool beginSubPosition();
  // The open position's parent becomes the open one; refused with none open.
  bool end();

  // The open position, or nullptr.
  LVPosition* open() const { return open_; }

 private:
  Bill bill_;
  LVPosition* open_ = nullptr;
};

}  // namespace kav::exportwriter
