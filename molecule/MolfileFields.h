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

// Where the field lies in the line, clipped to it, without copying it.
struct ColumnSpan {
    const char* text;
    int length;
};

inline ColumnSpan columnSpan(const CString& line, int column, int width)
{
    const long long n = line.GetLength();
    long long begin = column - 1LL;
    begin = begin < 0 ? 0 : (begin > n ? n : begin);
    long long end = begin + (width < 0 ? 0 : width);
    end = end > n ? n : end;
    return {line.GetString() + begin, static_cast<int>(end - begin)};
}

// The field as atoi/atol read it (saturated to the int range).
inline int integerColumns(const CString& line, int column, int width)
{
    const ColumnSpan field = columnSpan(line, column, width);
    return static_cast<int>(integerField(field.text, field.length));
}

// The field as atof reads it.
inline double decimalColumns(const CString& line, int column, int width)
{
    const ColumnSpan field = columnSpan(line, column, width);
    return decimalField(field.text, field.length);
}

}  // namespace kelvane
