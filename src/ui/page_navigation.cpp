/*
 * Turns a click or a key in the page list into a zero-based page index, from the arguments alone
 * and without any state.
 */
#include "ui/page_navigation.h"

#include <Qt>

#include <algorithm>

int PageForClickBelowItems(int y, int clientHeight, int pageCount) {
    if (pageCount <= 0)
        return 0;
    const int band = clientHeight / pageCount;
    if (band <= 0 || y < 0)
        return 0;
    // Integer division leaves spare pixels at the bottom: 100 pixels for 3 pages give bands of 33,
    // so y = 99 yields 3 and is held to page 2.
    return std::min(y / band, pageCount - 1);
}

std::optional<int> PageForKey(int key, int current, int pageCount) {
    const int last = pageCount - 1;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        return 0;
    case Qt::Key_PageDown:
    case Qt::Key_End:
        return last;
    case Qt::Key_Up:
        return current > 0 ? std::optional<int>(current - 1) : std::nullopt;
    case Qt::Key_Down:
        return current < last ? std::optional<int>(current + 1) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool IsPageListNavigationKey(int key) {
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}
