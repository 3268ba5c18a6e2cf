/*
 * Picks the maker for a plan's kind and the window it is placed on. Tab pages may only go under a
 * tab panel control. Any other control goes on the panel's client area when a panel is given, and
 * on the given window otherwise. The result is null when no such place exists.
 */
#include "platform/wx/WxControlKinds.h"

namespace fl {

std::unique_ptr<WxControl> MakeControl(wxWindow* parent, WxControl* panel, const ControlPlan& plan, EventSink sink) {
  // Pages belong to a tab panel and nothing else does.
  if (plan.kind == ControlKind::TabPage) {
    return panel && panel->Plan().kind == ControlKind::TabPanel ? MakeTabPage(panel, plan) : nullptr;
  }
  // Only tab pages have a client area, so a panel of another kind, for example a Frame, yields a
  // null parent and no control.
  if (panel) parent = panel->ClientArea();
  if (!parent) return nullptr;
  switch (plan.kind) {
    case ControlKind::TabPanel: return MakeTabPanel(parent, plan);
    // This case was already answered above and is listed only so the switch names it.
    case ControlKind::TabPage: return nullptr;
    case ControlKind::Frame: return MakeFrame(parent, plan);
    case ControlKind::Label: return MakeLabel(parent, plan);
    case ControlKind::TextField: return MakeTextField(parent, plan, std::move(sink));
    case ControlKind::ComboBox: return MakeComboBox(parent, plan, std::move(sink));
    case ControlKind::SpinBox: return MakeSpinBox(parent, plan, std::move(sink));
    case ControlKind::TrackBar: return MakeTrackBar(parent, plan, std::move(sink));
    case ControlKind::CheckBox: return MakeCheckBox(parent, plan, std::move(sink));
    case ControlKind::OptionButton: return MakeOptionButton(parent, plan, std::move(sink));
    case ControlKind::ImageBox: return MakeImageBox(parent, plan);
    case ControlKind::ImageButton: return MakeImageButton(parent, plan, std::move(sink));
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: return MakePushButton(parent, plan, std::move(sink));
  }
  // Reached for any kind the switch does not name.
  return nullptr;
}

}  // namespace fl
