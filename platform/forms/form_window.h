#pragma once
// The Qt window of a loaded Form (internal to the forms layer).

#include <QWidget>

#include <vector>

namespace kav::forms {

class Control;
class Form;

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* form);
  ~FormWindow() override;

  Form* form() const { return form_; }
  // The form has unloaded this window; it only waits for deletion.
  void detach() { form_ = nullptr; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  std::vector<Control*> tabStops() const;
  Form* form_;
  // Whether this load of the window has been the active window.
  bool beenActive_ = false;
};

}  // namespace kav::forms
