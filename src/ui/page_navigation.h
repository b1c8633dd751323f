#pragma once

#include <optional>

// Which page the settings window's page list selects.

// A click at height `y` of the list's client area, `clientHeight` pixels high, that falls on
// no item: the list is cut into `pageCount` equal bands (integer division) and the band that
// holds y is the page, at most the last one; 0 when the bands have no height.
int PageForClickBelowItems(int y, int clientHeight, int pageCount);

// A key pressed in the list (a Qt::Key) while page `current` of `pageCount` shows: the new
// page, or nothing when the key changes no page. Page Up and Home go to the first page, Page
// Down and End to the last; Up and Down move by one and stop at the ends.
std::optional<int> PageForKey(int key, int current, int pageCount);

// True for the keys with which the list itself would move its selection; the window handles
// them all, so that the selection never leaves the page shown.
bool IsPageListNavigationKey(int key);
