// kadrion-cli decorate KIND [options] IN OUT: one decoration of a picture file, on
// the pages' own code. The kinds are rows of DecorateKinds.h; this file holds the
// dispatch and the template kinds (card, frame-template, collage).
#include "CliCommand.h"
#include "DecorateKinds.h"
#include "PhotoOutput.h"
#include "RectText.h"
#include "decoration/TemplatePreview.h"
#include "platform/codec/PictureIO.h"

namespace cli {

std::map<QString, DecorateKind> &decorateKinds()
{
    static std::map<QString, DecorateKind> table;
    return table;
}

namespace {

QString kindList()
{
    QStringList names;
    for (const auto &[name, kind] : decorateKinds())
        names << name;
    return names.join(QLatin1Char('|'));
}

int runDecorate(const QStringList &args)
{
    if (args.isEmpty() || !decorateKinds().count(args[0])) {
        printError(args.isEmpty() ? QStringLiteral("usage: kadrion-cli decorate %1 [options] IN OUT").arg(kindList())
                                  : QStringLiteral("unknown decoration \"%1\"; one of %2").arg(args[0], kindList()));
        return 2;
    }
    const DecorateKind &kind = decorateKinds().at(args[0]);
    const Args a(args.mid(1), kind.spec);
    if (!a.error().isEmpty()) {
        printError(a.error());
        return 2;
    }
    if (const QString unknown = a.unknownOption(); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    // Options a kind needs are its own to ask for, each in its words.
    if (a.positional().size() != 2) {
        printError(kind.spec.usage());
        return 2;
    }
    return kind.run(a);
}

// "x,y,w,h" with w and h at least 1; every value within ±kRectLimit, far beyond any
// template, so that no arithmetic on the place can overflow.
constexpr int kRectLimit = 100000;

bool parseRect(const QString &text, QRect *out)
{
    const auto v = readFourNumbers(text);
    if (!v)
        return false;
    for (int n : *v)
        if (n < -kRectLimit || n > kRectLimit)
            return false;
    if ((*v)[2] < 1 || (*v)[3] < 1)
        return false;
    *out = QRect((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
    return true;
}

int runTemplate(decoration::TemplateKind kind, const Args &a)
{
    if (!a.has(QStringLiteral("template")) || a.value(QStringLiteral("template")).isEmpty()) {
        printError(QStringLiteral("--template FILE is needed"));
        return 2;
    }
    const bool portrait = a.whole(QStringLiteral("PortFrame")) == 1;
    if (!a.problems().isEmpty()) {
        printError(a.problems().first());
        return 2;
    }
    QRect wanted;
    if (a.has(QStringLiteral("photo-rect")) && !parseRect(a.value(QStringLiteral("photo-rect")), &wanted)) {
        printError(QStringLiteral("--photo-rect must be x,y,w,h in whole pixels from -%1 to %1, w and h at least 1")
                       .arg(kRectLimit));
        return 2;
    }

    const platform::ReadResult in = platform::readPicture(a.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }
    const decoration::LoadedTemplate t = decoration::loadTemplate(kind, a.value(QStringLiteral("template")), portrait);
    if (!t.ok()) {
        printError(t.error);
        return 1;
    }
    // A drag keeps the photo's proportions, so the asked rectangle does too.
    const QRect place =
        wanted.isNull() ? QRect()
                        : decoration::keepPhotoProportions(decoration::templatePhotoRect(t, in.image.size()), wanted);
    const decoration::TemplateResult r = decoration::decorateWithTemplate(in.image, t, place);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    if (const QString err = writePhotoResult(r.picture, a.positional()[0], a.positional()[1]); !err.isEmpty()) {
        printError(err);
        return 1;
    }
    const QRect &p = r.photoRect;
    printLine(QStringLiteral("photo=%1,%2,%3,%4 size=%5x%6")
                  .arg(p.x())
                  .arg(p.y())
                  .arg(p.width())
                  .arg(p.height())
                  .arg(r.picture.width())
                  .arg(r.picture.height()));
    return 0;
}

// The three template kinds take the same options.
const ArgSpec kTemplateOptions{
    {}, {text("template", "FILE").asRequired(), zeroOrOne("PortFrame"), text("photo-rect", "x,y,w,h")}};

ArgSpec templateSpec(const char *kind)
{
    ArgSpec spec = kTemplateOptions;
    spec.command = QStringLiteral("decorate ") + QString::fromUtf8(kind);
    spec.items.push_back(positional("IN"));
    spec.items.push_back(positional("OUT"));
    return spec;
}

DecorateKindRegistration regCard{
    "card", {templateSpec("card"), [](const Args &a) { return runTemplate(decoration::TemplateKind::Card, a); }}};
DecorateKindRegistration regFrame{"frame-template", {templateSpec("frame-template"), [](const Args &a) {
                                                         return runTemplate(decoration::TemplateKind::FrameTemplate, a);
                                                     }}};
DecorateKindRegistration regCollage{"collage", {templateSpec("collage"), [](const Args &a) {
                                                    return runTemplate(decoration::TemplateKind::Collage, a);
                                                }}};

} // namespace

static const ArgSpec kDecorate{
    "decorate", {positional("KIND"), text("OPTION", "value").repeating(), positional("IN"), positional("OUT")}};

static CliCommand reg{kDecorate,
                      QStringLiteral("card, frame-template or collage (%1) and the other decorations; prints "
                                     "photo=x,y,w,h size=WxH")
                          .arg(kTemplateOptions.synopsis()),
                      &runDecorate, BatchRun::SameProcess};

} // namespace cli
