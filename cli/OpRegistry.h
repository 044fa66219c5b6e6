#pragma once
// The operations that `kadrion-cli op NAME [--param value …] IN OUT` can run.
// Each cli/ops_*.cpp file registers its operations with a static OpRegistration:
//
//   static cli::OpRegistration reg{{
//       "brightness", "brightness / contrast / saturation adjustment",
//       {{"brightness", "-100..100", "0"}, {"contrast", "-100..100", "0"}},
//       [](const QImage &in, const cli::OpParams &p) { return ...; }}};
//
// The runner reads IN with platform::readPicture, writes OUT with
// platform::writePicture, and fails with a message on an unknown parameter.
#include <QImage>
#include <QMap>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class RowStream;
}

namespace cli {

struct OpParam {
    QString name;
    QString range;        // shown by --list, e.g. "-100..100" or "left|right"
    QString defaultValue; // used when the option is absent
    int min = 0, max = 0; // the whole-number range OpParams::whole() checks, when `ranged`
    bool ranged = false;
};

// A whole-number parameter: --list shows the range it is checked against.
OpParam opWhole(const char *name, int min, int max, int def);

// Values by parameter name, defaults already filled in.
class OpParams {
public:
    explicit OpParams(QMap<QString, QString> values, const std::vector<OpParam> *declared = nullptr)
        : m_values(std::move(values)), m_declared(declared)
    {
    }
    QString text(const QString &name) const { return m_values.value(name); }
    int integer(const QString &name) const; // throws std::invalid_argument when not a number
    // A parameter declared with opWhole, within its range; throws std::invalid_argument otherwise.
    int whole(const QString &name) const;
    double real(const QString &name) const; // throws std::invalid_argument when not a number
    bool flag(const QString &name) const { return m_values.value(name) == QLatin1String("1"); }

private:
    QMap<QString, QString> m_values;
    const std::vector<OpParam> *m_declared;
};

struct OpSpec {
    QString name;
    QString description;
    std::vector<OpParam> params;
    // Returns the result picture; throw std::invalid_argument for a bad parameter value.
    // `in` is the runner's own picture, moved in: an operation that works in
    // place takes it by value and changes it without a copy.
    std::function<QImage(QImage in, const OpParams &p)> run;
    // Parameters given as bare flags ("--optimize") rather than "--name value".
    QStringList flags = {};
    // True when, with these parameters, each output row depends only on the same
    // input row and the result has the input's size: the runner may then work in
    // bands of rows (without a --sel, which names places in the whole picture).
    std::function<bool(const OpParams &p)> rowWise = {};
    // For an operation that only keeps a rectangle of the picture: that rectangle
    // (the decoder may then skip what lies outside it).
    std::function<QRect(const OpParams &p)> keptRect = {};
    // For an operation that can run row by row on a picture of this size, giving
    // one of another size: its stage (null when it cannot).
    std::function<std::unique_ptr<platform::RowStream>(const OpParams &p, int width, int height)> rowStream = {};
};

std::map<QString, OpSpec> &operations();

struct OpRegistration {
    explicit OpRegistration(OpSpec spec) { operations()[spec.name] = std::move(spec); }
};

// Gives an operation registered before it (in the same file) its kept rectangle.
struct KeptRect {
    KeptRect(const char *name, std::function<QRect(const OpParams &)> rect)
    {
        operations().at(QString::fromLatin1(name)).keptRect = std::move(rect);
    }
};

// Gives an operation registered before it (in the same file) its row-by-row stage.
struct RowStreamOf {
    RowStreamOf(const char *name, std::function<std::unique_ptr<platform::RowStream>(const OpParams &, int, int)> make)
    {
        operations().at(QString::fromLatin1(name)).rowStream = std::move(make);
    }
};

// Marks operations registered before it (in the same file) as row-wise, always
// or when `when` says so.
struct RowWiseOperations {
    RowWiseOperations(std::initializer_list<const char *> names, std::function<bool(const OpParams &)> when = {})
    {
        if (!when)
            when = [](const OpParams &) { return true; };
        for (const char *n : names)
            operations().at(QString::fromLatin1(n)).rowWise = when;
    }
};

} // namespace cli
