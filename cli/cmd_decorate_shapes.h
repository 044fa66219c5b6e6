#pragma once
// The sub-kinds of `kadrion-cli decorate` for masks, accentuation, borders and
// decorations: name, usage, and the function that gets the arguments after the
// sub-kind's name and returns the exit code (2 for bad values, 1 for files).
#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

struct DecorateKind {
    QString name;
    QString usage;
    int (*run)(const QStringList &args);
};

const std::vector<DecorateKind> &shapeDecorateKinds();

int runDecorateMask(const QStringList &args);
int runDecorateAccent(const QStringList &args);
int runDecorateBorder(const QStringList &args);
int runDecorateDecorations(const QStringList &args);

} // namespace cli
