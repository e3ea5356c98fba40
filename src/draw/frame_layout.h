// The window's fixed layout, in design lengths that are multiplied by ui_scale.
//
// From the top: the heading (logo) band, the tab strip, the scrolled row list (its band is
// in screen/row_layout.h), the footer with the description area and the buttons.
#pragma once

#include "screen/row_layout.h"

constexpr float LAYOUT_MARGIN = 28;  // left edge of labels, heading and footer
constexpr float TAB_STRIP_X = 16;
constexpr float TAB_STRIP_TOP = HEADING_BAND_HEIGHT;
constexpr float TAB_PADDING = 24;  // added to a title's width
constexpr float TAB_UNDERLINE_HEIGHT = 3;
constexpr float TAB_UNDERLINE_TOP = LIST_TOP - TAB_UNDERLINE_HEIGHT;  // on the strip's bottom
constexpr float TAB_SEPARATOR_HEIGHT = 1;
constexpr float TAB_SEPARATOR_TOP = LIST_TOP - TAB_SEPARATOR_HEIGHT;
constexpr float VALUE_COLUMN_X = 278;
constexpr float VALUE_COLUMN_MARGIN = 318;  // W minus this is a wide widget's width
constexpr float VALUE_BOX_MAX_WIDTH = 460;
constexpr float WIDGET_INSET = 6;  // between a row's edge and its widget
constexpr float SELECTION_BAR_WIDTH = 4;
constexpr float SCROLL_THUMB_INSET = 6;
constexpr float SCROLL_THUMB_WIDTH = 3;
constexpr float DESCRIPTION_TOP_MARGIN = 146;   // from the bottom
constexpr float FOOTER_BUTTON_TOP_MARGIN = 58;  // from the bottom
constexpr float FOOTER_BUTTON_HEIGHT = 44;
constexpr float FOOTER_BUTTON_PADDING = 44;  // added to a label's width
constexpr float FOOTER_BUTTON_GAP = 10;
constexpr float STATUS_GAP = 20;  // between the status line and its buttons
constexpr float STATUS_MIN_WIDTH = 40;
