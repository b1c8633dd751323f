#pragma once

#include <cstdint>
#include <span>

// Dialog templates as data: each dialog and page is one table of controls, positioned in
// dialog units, that BuildDialogControls turns into widgets.

enum class ControlKind {
    Static,       // a text label
    GroupBox,     // a titled frame drawn behind the controls it surrounds
    PushButton,   // a button
    CheckBox,     // an automatic check box
    RadioButton,  // an automatic radio button; the radio buttons of one page exclude each other
    Edit,         // a one-line text field
    DropDownList, // a combo box whose text cannot be typed
    ListView,     // a list of items (the settings window's page list)
    BlackFrame,   // an empty rectangle with a black frame, for something drawn inside it
    Icon,         // the application icon at its own size (32 x 32 pixels)
    DatePicker,   // a date in the short date format, with a calendar that drops down
    TimePicker,   // a time of day, changed with spin buttons
    ProgressBar,  // how far a long task has come
};

// Style flags of a control.
namespace ControlStyle {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Disabled = 1u << 0;      // created disabled
inline constexpr uint32_t Notify = 1u << 1;        // a label that answers clicks (hyperlinks)
inline constexpr uint32_t DefaultButton = 1u << 2; // the button Enter presses in a dialog
inline constexpr uint32_t VScroll = 1u << 3;       // a drop-down list with a scroll bar
inline constexpr uint32_t Sort = 1u << 4;          // a list that would sort (has no effect)
inline constexpr uint32_t AutoHScroll = 1u << 5;   // an edit that scrolls its text sideways
inline constexpr uint32_t Border = 1u << 6;        // a list with a border
inline constexpr uint32_t RightAlign = 1u << 7;    // an edit or picker whose text sits right
} // namespace ControlStyle

// The id of a control that nobody asks for by id (a fixed label or a group box).
inline constexpr int kStaticId = -1;

// One control: its id (also its object name, as decimal text), its kind, its text, its
// rectangle in dialog units and its style.
struct DialogControl {
    int id;
    ControlKind kind;
    const char* text; // UTF-8; "&" marks the mnemonic letter
    int x, y, cx, cy;
    uint32_t style = ControlStyle::None;
};

// One dialog or page: its id, caption, size in dialog units, font and controls.
// The font "MS Sans Serif" or "MS Shell Dlg" stands for the desktop's user-interface font.
struct DialogTemplate {
    int id;
    const char* caption; // UTF-8; empty for pages
    int cx, cy;
    const char* fontFace;
    int pointSize;
    std::span<const DialogControl> controls;
};
