#pragma once
// A task window's side of the shared tasks (tasks/tasks.h): its boxes as the task's
// reader, and the task's results written into its result boxes.

#include "tasks/FieldText.h"
#include "tasks/tasks.h"

#include <initializer_list>
#include <span>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace forms {

// Reads the main window's ellipsoid, then the boxes in the order given, through AngleOf
// and NumberOf.
class BoxReader : public tasks::Reader {
  public:
    BoxReader(std::initializer_list<QLineEdit*> boxes) : boxes_(boxes) {}

    geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) override;
    double Angle() override;
    double Latitude() override;
    double Number() override;
    geodesy::UtmZone Zone() override;

  private:
    QLineEdit* Next();

    std::vector<QLineEdit*> boxes_;
    std::size_t next_ = 0;
};

// The reader of the windows Zorvan added beside the others (the inverse problem, the
// crossing, the plane coordinates): as BoxReader, but each box read by tasks::ReadAngle
// in the window's notation, and every text it cannot read said in Czech, naming the box
// ("Pole h je prázdné.", "λ: „abc“ není číslo.").
struct NamedBox {
    QLineEdit* box;
    const char* name; // as the box's label shows it
};
class NamedBoxReader : public tasks::Reader {
  public:
    NamedBoxReader(std::initializer_list<NamedBox> boxes,
                   tasks::Notation notation = tasks::Notation::kDms)
        : boxes_(boxes), notation_(notation) {}

    geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) override;
    double Angle() override;
    double Latitude() override;
    double Number() override;
    geodesy::UtmZone Zone() override;

  private:
    const NamedBox& Next();

    std::vector<NamedBox> boxes_;
    tasks::Notation notation_;
    std::size_t next_ = 0;
};

// Where the added windows say decimal degrees are chosen, after the misread's message.
inline constexpr const char* kDegreesHint = " (zápis ve stupních v tomto okně)";

// Reads the main window's ellipsoid, then a table's row: its first cell as the latitude,
// its second as the angle (the polygon's vertices). A cell that cannot be read is
// remembered as the one at fault (RememberFaultyCell).
class TableReader : public tasks::Reader {
  public:
    explicit TableReader(QTableWidget* table, tasks::Notation notation = tasks::Notation::kDms)
        : table_(table), notation_(notation) {}
    void SetRow(int row) { row_ = row; }

    geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) override;
    double Angle() override;
    double Latitude() override;
    double Number() override;

  private:
    double Read(int column, bool latitude);

    QTableWidget* table_;
    tasks::Notation notation_;
    int row_ = 0;
};

// Writes the results into the boxes in order, each as its window shows it; then throws
// the task's failure, if it had one after its first results.
void ShowResults(const tasks::Results& results, std::initializer_list<QLineEdit*> boxes);
void ShowResults(const tasks::Results& results, std::span<QLineEdit* const> boxes);

} // namespace forms
