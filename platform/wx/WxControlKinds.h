/*
 * Declares the maker for each control kind that MakeControl dispatches to, and two helpers that
 * turn the plan's rectangle into the toolkit's position and size. Each maker creates its widgets
 * as children of the window it is given and returns a control that wraps them. Makers that take a
 * sink bind user actions to it.
 */
#pragma once
// The makers of each control kind (one file per family of kinds).
#include <wx/gdicmn.h>

#include "platform/wx/WxControl.h"

namespace fl {

// The plan's coordinates are passed through unchanged, with no text scaling applied here.
inline wxPoint Position(const ControlPlan& plan) { return wxPoint(plan.rect.x, plan.rect.y); }
inline wxSize Size(const ControlPlan& plan) { return wxSize(plan.rect.width, plan.rect.height); }

std::unique_ptr<WxControl> MakeTabPanel(wxWindow* parent, const ControlPlan& plan);
// Takes the tab panel control instead of a window, because the page must be parented to the
// panel's notebook.
std::unique_ptr<WxControl> MakeTabPage(WxControl* panel, const ControlPlan& plan);
std::unique_ptr<WxControl> MakeFrame(wxWindow* parent, const ControlPlan& plan);
std::unique_ptr<WxControl> MakeLabel(wxWindow* parent, const ControlPlan& plan);
std::unique_ptr<WxControl> MakeTextField(wxWindow* parent, const ControlPlan& plan, EventSink sink);
std::unique_ptr<WxControl> MakeSpinBox(wxWindow* parent, const ControlPlan& plan, EventSink sink);
std::unique_ptr<WxControl> MakeComboBox(wxWindow* parent, const ControlPlan& plan, EventSink sink);
std::unique_ptr<WxControl> MakeTrackBar(wxWindow* parent, const ControlPlan& plan, EventSink sink);
std::unique_ptr<WxControl> MakeCheckBox(wxWindow* parent, const ControlPlan& plan, EventSink sink);
std::unique_ptr<WxControl> MakeOptionButton(wxWindow* parent, const ControlPlan& plan, EventSink sink);
std::unique_ptr<WxControl> MakeImageBox(wxWindow* parent, const ControlPlan& plan);
std::unique_ptr<WxControl> MakeImageButton(wxWindow* parent, const ControlPlan& plan, EventSink sink);
std::unique_ptr<WxControl> MakePushButton(wxWindow* parent, const ControlPlan& plan, EventSink sink);

}  // namespace fl
