// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// How the library's names and symbols meet a host.
//
// Everything the library declares lives in the namespace kelvane. Each public
// header then brings its own names into the global namespace, so a host
// writes CMolecule, CString, RGB or AfxMessageBox as they are.
//
// KELVANE_NO_GLOBAL_NAMES, defined before the first include of a library
// header, leaves the global namespace alone: the host writes
// kelvane::CMolecule, or its own using-declarations. A host needs it when
// other headers of its own already take some of these names, as <X11/Xlib.h>
// takes Atom. The library's headers use no name that X11 defines as a macro
// (None, Bool, Status, True, ...), so X11 may come first; Qt's headers, which
// the Qt layer's widget headers include, must come before X11's, as Qt asks.
// Translation units with and without the macro can be linked together.
//
// Symbols: the shared libraries export only what carries KELVANE_API, the
// classes and functions the installed headers declare; everything else is
// hidden, so the libraries' inner helpers are no part of what a host links
// against. Inline members and templates need no export.
#if defined(__GNUC__)
#define KELVANE_API __attribute__((visibility("default")))
#else
#define KELVANE_API
#endif
