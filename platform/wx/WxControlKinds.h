#pragma once
// The makers of each control kind (one file per family of kinds).
#include <wx/gdicmn.h>

#include "platform/wx/WxControl.h"

namespace fl {

inline wxPoint Position(const ControlSpec& spec) { return wxPoint(spec.rect.x, spec.rect.y); }
inline wxSize Size(const ControlSpec& spec) { return wxSize(spec.rect.width, spec.rect.height); }

std::unique_ptr<WxControl> MakeTabPanel(wxWindow* parent, const ControlSpec& spec);
std::unique_ptr<WxControl> MakeTabPage(WxControl* panel, const ControlSpec& spec);
std::unique_ptr<WxControl> MakeFrame(wxWindow* parent, const ControlSpec& spec);
std::unique_ptr<WxControl> MakeLabel(wxWindow* parent, const ControlSpec& spec);
std::unique_ptr<WxControl> MakeTextField(wxWindow* parent, const ControlSpec& spec, EventSink sink);
std::unique_ptr<WxControl> MakeSpinBox(wxWindow* parent, const ControlSpec& spec, EventSink sink);
std::unique_ptr<WxControl> MakeComboBox(wxWindow* parent, const ControlSpec& spec, EventSink sink);
std::unique_ptr<WxControl> MakeTrackBar(wxWindow* parent, const ControlSpec& spec, EventSink sink);
std::unique_ptr<WxControl> MakeCheckBox(wxWindow* parent, const ControlSpec& spec, EventSink sink);
std::unique_ptr<WxControl> MakeOptionButton(wxWindow* parent, const ControlSpec& spec, EventSink sink);
std::unique_ptr<WxControl> MakeImageBox(wxWindow* parent, const ControlSpec& spec);
std::unique_ptr<WxControl> MakeImageButton(wxWindow* parent, const ControlSpec& spec, EventSink sink);
std::unique_ptr<WxControl> MakePushButton(wxWindow* parent, const ControlSpec& spec, EventSink sink);

}  // namespace fl
