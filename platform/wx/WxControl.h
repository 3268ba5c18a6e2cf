#pragma once
// One control of a toolkit window: the native widgets of its kind and the
// state the portable interface reads and writes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Windows.h"

class wxWindow;

namespace fl {

// Delivers a user action on the control to the program's event queue.
using EventSink = std::function<void(EventKind)>;

class WxControl {
 public:
  WxControl(const ControlPlan& plan, wxWindow* widget) : plan_(plan), widget_(widget) {}
  virtual ~WxControl();
  WxControl(const WxControl&) = delete;
  WxControl& operator=(const WxControl&) = delete;

  const ControlPlan& Plan() const { return plan_; }
  wxWindow* Widget() const { return widget_; }
  // Where controls placed on this one live (tab pages only).
  virtual wxWindow* ClientArea() { return nullptr; }
  // The toolkit will destroy the widget with its parent: only forget it.
  void Release() { widget_ = nullptr; }

  virtual int State() { return 0; }
  virtual void SetState(int) {}
  virtual std::string Text() { return plan_.caption; }
  virtual void SetText(const std::string& text);
  virtual void SelectText() {}
  virtual void AddEntry(const std::string&, int) {}
  virtual void SetImage(int) {}
  virtual void Show(bool shown);
  virtual void Enable(bool enabled);
  // The native widgets that make up the control, for layout checks.
  virtual std::vector<wxWindow*> NativeWidgets() { return {widget_}; }

 protected:
  ControlPlan plan_;
  wxWindow* widget_;
};

// Makes the control of the plan's kind on `parent`; `panel` is the parent
// control when the plan names one. Nullptr when the kind cannot sit there.
std::unique_ptr<WxControl> MakeControl(wxWindow* parent, WxControl* panel, const ControlPlan& plan, EventSink sink);

}  // namespace fl
