#pragma once
// Command-line names of the editing area's enumerations, in their tables' order,
// for choice options (Args.h).
#include "editing/Mosaic.h"
#include "editing/Resize.h"

#include <QStringList>
#include <array>

namespace cli {

template <size_t N>
QStringList namesOf(const std::array<const char *, N> &names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromUtf8(n);
    return out;
}

// hexagon, square, diamond: the rows of kMosaicForms.
inline QStringList mosaicFormNames()
{
    QStringList names;
    for (const editing::MosaicForm &f : editing::kMosaicForms)
        names << QString::fromUtf8(f.name);
    return names;
}

// The resize window's filters by the raster library's names (bilinear … none).
inline QStringList resizeFilterNames()
{
    QStringList names;
    for (const editing::ResizeFilterItem &f : editing::kResizeFilters)
        names << platform::raster::filterName(f.filter);
    return names;
}

} // namespace cli
