// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/CDC.h"
#include "qt/WindowTypes.h"

namespace kelvane {

class CCmdTarget;

// One handled message: the message, and for WM_COMMAND and WM_NOTIFY the
// control id and notification code it is limited to. dispatch unpacks the
// parameters and calls the handler.
struct MessageMapEntry {
    // The message, code and id it handles (see above), and its dispatch.
    UINT message = 0;
    UINT code = 0;
    UINT id = 0;
    LRESULT (*dispatch)(CCmdTarget& target, WPARAM wParam, LPARAM lParam) = nullptr;
};

// A class's handled messages and the map of its base class, searched next.
// Entries are searched in order; the first match handles the message.
struct MessageMap {
    // The base's map (null for the root), and the entries with their count.
    const MessageMap* (*baseMap)() = nullptr;
    const MessageMapEntry* entries = nullptr;
    std::size_t count = 0;

    // A map of list's entries, or none, searched before base's.
    MessageMap() = default;
    explicit MessageMap(const MessageMap* (*base)()) : baseMap(base) {}
    template <std::size_t N>
    MessageMap(const MessageMap* (*base)(), const MessageMapEntry (&list)[N]) : baseMap(base), entries(list), count(N)
    {
    }
};

// How each handler signature takes its message's parameters.
namespace messagemap_detail {

template <class T>
T& target(CCmdTarget& object)
{
    return static_cast<T&>(object);
}

// Mouse messages: flags and a point in client pixels.
template <class T>
LRESULT call(CCmdTarget& object, void (T::*handler)(UINT, CPoint), WPARAM wParam, LPARAM lParam)
{
    (target<T>(object).*handler)(static_cast<UINT>(wParam), pointFromLParam(lParam));
    return 0;
}

// Commands, WM_PAINT, WM_DESTROY: no parameters.
template <class T>
LRESULT call(CCmdTarget& object, void (T::*handler)(), WPARAM, LPARAM)
{
    (target<T>(object).*handler)();
    return 0;
}

// WM_TIMER: the timer id the window gave SetTimer.
template <class T, class Id, class = std::enable_if_t<std::is_integral_v<Id>>>
LRESULT call(CCmdTarget& object, void (T::*handler)(Id), WPARAM wParam, LPARAM)
{
    (target<T>(object).*handler)(static_cast<Id>(wParam));
    return 0;
}

// WM_ERASEBKGND: the context to erase with; nonzero when erased.
template <class T, class Result>
LRESULT call(CCmdTarget& object, Result (T::*handler)(CDC*), WPARAM wParam, LPARAM)
{
    return static_cast<LRESULT>((target<T>(object).*handler)(reinterpret_cast<CDC*>(wParam)));
}

// WM_NOTIFY: the notification and where the handler puts its result.
template <class T>
LRESULT call(CCmdTarget& object, void (T::*handler)(NMHDR*, LRESULT*), WPARAM, LPARAM lParam)
{
    LRESULT result = 0;
    (target<T>(object).*handler)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
}

template <auto Handler>
LRESULT dispatch(CCmdTarget& object, WPARAM wParam, LPARAM lParam)
{
    return call(object, Handler, wParam, lParam);
}

}  // namespace messagemap_detail

// Entries, written in a class's GetThisMessageMap, e.g.
//     onMessage<&CDialogMolGroup::OnTimer>(WM_TIMER),
//     onCommand<&CDialogMolGroup::OnMolgroupDelete>(13003),
//     onNotify<&CPageNumberAtoms::OnDeltaposSpin>(UDN_DELTAPOS, 13528).
// The handler's signature says how the parameters are unpacked: (UINT,
// CPoint) for mouse messages, () for WM_PAINT and WM_DESTROY, (UINT) for
// WM_TIMER, BOOL (CDC*) for WM_ERASEBKGND.
template <auto Handler>
constexpr MessageMapEntry onMessage(UINT message)
{
    return MessageMapEntry{message, 0, 0, &messagemap_detail::dispatch<Handler>};
}

// A click (BN_CLICKED) of control id, routed to its parent: void ().
template <auto Handler>
constexpr MessageMapEntry onCommand(UINT id, UINT code = BN_CLICKED)
{
    return MessageMapEntry{WM_COMMAND, code, id, &messagemap_detail::dispatch<Handler>};
}

// A WM_NOTIFY of code from control id: void (NMHDR*, LRESULT*).
template <auto Handler>
constexpr MessageMapEntry onNotify(UINT code, UINT id)
{
    return MessageMapEntry{WM_NOTIFY, code, id, &messagemap_detail::dispatch<Handler>};
}

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MessageMapEntry;
using kelvane::MessageMap;
using kelvane::onMessage;
using kelvane::onCommand;
using kelvane::onNotify;
#endif
