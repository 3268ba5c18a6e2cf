#include "platform/wx/WxControlKinds.h"

namespace fl {

std::unique_ptr<WxControl> MakeControl(wxWindow* parent, WxControl* panel, const ControlSpec& spec, EventSink sink) {
  // Pages belong to a tab panel and nothing else does.
  if (spec.kind == ControlKind::TabPage) {
    return panel && panel->Spec().kind == ControlKind::TabPanel ? MakeTabPage(panel, spec) : nullptr;
  }
  if (panel) parent = panel->ClientArea();
  if (!parent) return nullptr;
  switch (spec.kind) {
    case ControlKind::TabPanel: return MakeTabPanel(parent, spec);
    case ControlKind::TabPage: return nullptr;
    case ControlKind::Frame: return MakeFrame(parent, spec);
    case ControlKind::Label: return MakeLabel(parent, spec);
    case ControlKind::TextField: return MakeTextField(parent, spec, std::move(sink));
    case ControlKind::ComboBox: return MakeComboBox(parent, spec, std::move(sink));
    case ControlKind::SpinBox: return MakeSpinBox(parent, spec, std::move(sink));
    case ControlKind::TrackBar: return MakeTrackBar(parent, spec, std::move(sink));
    case ControlKind::CheckBox: return MakeCheckBox(parent, spec, std::move(sink));
    case ControlKind::OptionButton: return MakeOptionButton(parent, spec, std::move(sink));
    case ControlKind::ImageBox: return MakeImageBox(parent, spec);
    case ControlKind::ImageButton: return MakeImageButton(parent, spec, std::move(sink));
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: return MakePushButton(parent, spec, std::move(sink));
  }
  return nullptr;
}

}  // namespace fl
