/*
 * Default behaviour for every control: each call reaches the widget only while the control still
 * holds one, and SetText records the caption even without a widget.
 */
#include "platform/wx/WxControl.h"

#include <wx/window.h>

namespace fl {

WxControl::~WxControl() {
  if (widget_) widget_->Destroy();
}

void WxControl::SetText(const std::string& text) {
  plan_.caption = text;
  if (widget_) widget_->SetLabel(wxString::FromUTF8(text));
}

void WxControl::Show(bool shown) {
  if (widget_) widget_->Show(shown);
}

void WxControl::Enable(bool enabled) {
  if (widget_) widget_->Enable(enabled);
}

}  // namespace fl
