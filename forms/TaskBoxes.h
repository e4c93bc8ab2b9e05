#pragma once
// A task window's side of the shared tasks (tasks/tasks.h): its boxes as the task's
// reader, and the task's results written into its result boxes.

#include "tasks/tasks.h"

#include <initializer_list>
#include <vector>

class QLineEdit;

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

  private:
    QLineEdit* Next();

    std::vector<QLineEdit*> boxes_;
    std::size_t next_ = 0;
};

// Writes the results into the boxes in order, each as its window shows it; then throws
// the task's failure, if it had one after its first results.
void ShowResults(const tasks::Results& results, std::initializer_list<QLineEdit*> boxes);

} // namespace forms
