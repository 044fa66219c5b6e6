#pragma once
// Controls that the main window's pages own, found by their object names.
#include "shell/ui/Main.h"

#include <QCheckBox>

inline QCheckBox *saveProp(shell::TForm1 &form)
{
    return form.findChild<QCheckBox *>(QStringLiteral("SaveProp"));
}
