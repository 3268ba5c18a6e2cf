// A spin box: a right-aligned text field with two small arrows at its right
// edge. The value is kept apart from the text: typing changes only the text
// (the program reads it and sets the value), an arrow steps the value by one
// within the range and writes it into the field. The toolkit's own spin
// button draws its buttons side by side, too wide for the rectangles here.
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>

#include "platform/wx/WxControlKinds.h"

namespace fl {
namespace {

constexpr int kArrowsWidth = 14;
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

class SpinArrows : public wxWindow {
 public:
  SpinArrows(wxWindow* parent, const wxPoint& position, const wxSize& size, std::function<void(int)> step)
      : wxWindow(parent, wxID_ANY, position, size, wxBORDER_NONE), step_(std::move(step)), repeat_(this) {
    Bind(wxEVT_PAINT, &SpinArrows::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &SpinArrows::OnDown, this);
    // The toolkit reports the second press of a quick double click only as
    // a double click (mostly: it drops the plain press when it sees the
    // double click queued behind it, so both may come, with one time).
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
      if (event.GetTimestamp() != lastPress_) OnDown(event);
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Stop(); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Stop(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      step_(direction_);
      repeat_.Start(kRepeatMs, wxTIMER_ONE_SHOT);
    });
  }
  ~SpinArrows() override {
    repeat_.Stop();
    if (HasCapture()) ReleaseMouse();
  }
  bool AcceptsFocus() const override { return false; }

 private:
  wxRect Half(int direction) const {
    const wxSize size = GetClientSize();
    const int top = size.y / 2;
    return direction > 0 ? wxRect(0, 0, size.x, top) : wxRect(0, top, size.x, size.y - top);
  }

  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxRendererNative& renderer = wxRendererNative::Get();
    const wxColour ink = IsEnabled() ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (int direction : {1, -1}) {
      const wxRect half = Half(direction);
      renderer.DrawPushButton(this, dc, half, pressed_ == direction ? int{wxCONTROL_PRESSED} : 0);
      const int cx = half.x + half.width / 2;
      const int cy = half.y + half.height / 2;
      // A small triangle pointing the way the half steps.
      const int base = cy + direction;
      const wxPoint triangle[] = {{cx - 3, base}, {cx + 3, base}, {cx, base - 3 * direction}};
      dc.SetPen(wxPen(ink));
      dc.SetBrush(wxBrush(ink));
      dc.DrawPolygon(3, triangle);
    }
  }

  void OnDown(wxMouseEvent& event) {
    if (!IsEnabled()) return;
    lastPress_ = event.GetTimestamp();
    direction_ = Half(1).Contains(event.GetPosition()) ? 1 : -1;
    pressed_ = direction_;
    if (!HasCapture()) CaptureMouse();
    Refresh();
    step_(direction_);
    repeat_.Start(kFirstRepeatMs, wxTIMER_ONE_SHOT);
  }

  void Stop() {
    repeat_.Stop();
    if (HasCapture()) ReleaseMouse();
    pressed_ = 0;
    Refresh();
  }

  std::function<void(int)> step_;
  wxTimer repeat_;
  int direction_ = 0;
  int pressed_ = 0;
  long lastPress_ = -1;
};

class SpinBox : public WxControl {
 public:
  SpinBox(const ControlPlan& plan, wxPanel* box, EventSink sink) : WxControl(plan, box), sink_(std::move(sink)) {
    value_ = plan_.minimum;
    const int width = plan_.rect.width;
    const int arrows = std::min(kArrowsWidth, width / 2);
    field_ = new wxTextCtrl(box, wxID_ANY, wxString::Format("%d", value_), wxPoint(0, 0),
                            wxSize(width - arrows, plan_.rect.height), wxTE_RIGHT);
    arrows_ = new SpinArrows(box, wxPoint(width - arrows, 0), wxSize(arrows, plan_.rect.height),
                             [this](int direction) { Step(direction); });
    field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { sink_(EventKind::Changed); });
    // The arrow keys step like the arrows.
    field_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_UP) {
        Step(1);
      } else if (event.GetKeyCode() == WXK_DOWN) {
        Step(-1);
      } else {
        event.Skip();
      }
    });
  }
  int State() override { return value_; }
  void SetState(int state) override { value_ = std::clamp(state, plan_.minimum, plan_.maximum); }
  std::string Text() override { return field_->GetValue().utf8_string(); }
  void SetText(const std::string& text) override { field_->ChangeValue(wxString::FromUTF8(text)); }
  void SelectText() override { field_->SelectAll(); }
  void Enable(bool enabled) override {
    WxControl::Enable(enabled);
    arrows_->Refresh();
  }
  std::vector<wxWindow*> NativeWidgets() override { return {field_, arrows_}; }

 private:
  void Step(int direction) {
    value_ = std::clamp(value_ + direction, plan_.minimum, plan_.maximum);
    field_->ChangeValue(wxString::Format("%d", value_));
    sink_(EventKind::Changed);
  }

  EventSink sink_;
  wxTextCtrl* field_ = nullptr;
  SpinArrows* arrows_ = nullptr;
  int value_ = 0;
};

}  // namespace

std::unique_ptr<WxControl> MakeSpinBox(wxWindow* parent, const ControlPlan& plan, EventSink sink) {
  ControlPlan ordered = plan;
  ordered.maximum = std::max(plan.minimum, plan.maximum);
  auto* box = new wxPanel(parent, wxID_ANY, Position(plan), Size(plan), wxBORDER_NONE | wxTAB_TRAVERSAL);
  return std::make_unique<SpinBox>(ordered, box, std::move(sink));
}

}  // namespace fl
