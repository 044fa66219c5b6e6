#pragma once
// The kinds of `kadrion-cli decorate KIND ... IN OUT`, one row each. A kind
// registers itself from its own file with a static DecorateKindRegistration:
//   static cli::DecorateKindRegistration reg{"card", {spec, &runCard}};
// The command checks the options against the row's declared options and the count of
// positional arguments (IN and OUT) before the row runs; missing and bad values
// are the row's to refuse (exit 2, nothing written).
#include "CliCommand.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace cli {

struct DecorateKind {
    ArgSpec spec;                             // "decorate KIND", its options, IN OUT
    std::function<int(const Args &args)> run; // args.positional() is {IN, OUT}
};

std::map<QString, DecorateKind> &decorateKinds();

struct DecorateKindRegistration {
    DecorateKindRegistration(const char *name, DecorateKind kind)
    {
        decorateKinds()[QString::fromUtf8(name)] = std::move(kind);
    }
};

} // namespace cli
