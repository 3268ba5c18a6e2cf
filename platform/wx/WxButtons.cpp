// Push buttons, image buttons and image boxes.
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/window.h>

#include "platform/wx/GtkWidgets.h"
#include "platform/wx/WxControlKinds.h"
#include "platform/wx/WxPictures.h"

namespace fl {
namespace {

// Serves plain, default and image buttons alike, and each click reports Pressed to the sink
// whatever the kind.
class PushButton : public WxControl {
 public:
  PushButton(const ControlPlan& plan, wxButton* button, EventSink sink) : WxControl(plan, button), button_(button) {
    button_->Bind(wxEVT_BUTTON, [sink](wxCommandEvent&) { sink(EventKind::Pressed); });
  }
  // Only image buttons take a picture. The plan still records the new image when the registered
  // bitmap is not valid, and then an empty bitmap is passed in its place.
  void SetImage(int image) override {
    if (plan_.kind != ControlKind::ImageButton) return;
    plan_.image = image;
    const wxBitmap bitmap = RegisteredBitmap(image);
    button_->SetBitmap(bitmap.IsOk() ? bitmap : wxBitmap());
  }

 private:
  wxButton* button_;
};

// A picture is no tab stop: the focus on it would show nowhere.
class Canvas : public wxWindow {
 public:
  Canvas(wxWindow* parent, const wxPoint& position, const wxSize& size)
      : wxWindow(parent, wxID_ANY, position, size, wxBORDER_NONE) {}
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

// Draws its picture unscaled from the top left corner, cut at the control's
// edges; a toolkit image widget would grow to a larger picture.
class ImageBox : public WxControl {
 public:
  ImageBox(const ControlPlan& plan, wxWindow* canvas) : WxControl(plan, canvas) {
    canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(widget_);
      // The true argument draws with the bitmap's mask, so its transparent parts show the window
      // beneath.
      if (bitmap_.IsOk()) dc.DrawBitmap(bitmap_, 0, 0, true);
    });
    // Loads the plan's picture before the first paint; the paint handler draws nothing while the
    // bitmap is not valid.
    SetImage(plan.image);
  }
  void SetImage(int image) override {
    plan_.image = image;
    bitmap_ = RegisteredBitmap(image);
    // The refresh queues a repaint so the paint handler draws the new bitmap; widget_ is null
    // after Release.
    if (widget_) widget_->Refresh();
  }

 private:
  wxBitmap bitmap_;
};

}  // namespace

// SetDefault makes the button the dialog's default item, which is what the dialog's Enter handling
// looks up and presses.
std::unique_ptr<WxControl> MakePushButton(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  auto* button = new wxButton(parent, wxID_ANY, wxString::FromUTF8(plan.caption), Position(plan), Size(plan));
  if (plan.kind == ControlKind::DefaultButton) button->SetDefault();
  return std::make_unique<PushButton>(plan, button, std::move(sink));
}

// The button has no text and fits its picture exactly. It is marked for the separate GTK
// image-button style, and it gets its picture only after the control exists, because
// PushButton::SetImage acts only on the ImageButton kind.
std::unique_ptr<WxControl> MakeImageButton(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  auto* button = new wxButton(parent, wxID_ANY, wxString(), Position(plan), Size(plan), wxBU_EXACTFIT | wxBU_NOTEXT);
  gtk::MarkImageButton(static_cast<GtkWidget*>(button->GetHandle()));
  if (!plan.tooltip.empty()) button->SetToolTip(wxString::FromUTF8(plan.tooltip));
  auto control = std::make_unique<PushButton>(plan, button, std::move(sink));
  control->SetImage(plan.image);
  return control;
}

std::unique_ptr<WxControl> MakeImageBox(wxWindow* parent, const ControlPlan& plan) {
  // The window takes no focus, so a picture is never a tab stop.
  auto* canvas = new Canvas(parent, Position(plan), Size(plan));
  return std::make_unique<ImageBox>(plan, canvas);
}

}  // namespace fl
