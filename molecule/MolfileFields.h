#pragma once

#include "molecule/Conversions.h"
#include "platform/CString.h"

// Fixed-column fields of one molfile line, columns counted from 1. A field
// that runs past the end of the line keeps the characters that exist; with
// none it is empty and reads as 0. Internal to the molecule subsystem.
namespace kelvane {

inline CString columnField(const CString& line, int column, int width)
{
    return line.Mid(column - 1, width);
}

// The field as atoi/atol read it (saturated to the int range).
inline int integerColumns(const CString& line, int column, int width)
{
    return static_cast<int>(integerField(columnField(line, column, width)));
}

// The field as atof reads it.
inline double decimalColumns(const CString& line, int column, int width)
{
    return decimalField(columnField(line, column, width));
}

}  // namespace kelvane
