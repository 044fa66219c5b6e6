// TMainForm's preview: the settings of the tabs turned into the page by
// calendar::runEditorPreview, with the progress bar and the status panels,
// and the twelve-month set composed the same way into one PDF.
#include "calendar/EditorSet.h"
#include "calendar/ui/CMStart.h"
#include "calendar/ui/MainUnit.h"
#include "calendar/ui/OptionsTab.h"
#include "page/PageEnvironment.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"

#include <QApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace calendar {

namespace {
constexpr int kHolidayNoticeMs = 15000; // long enough to read, then the panels come back
}

QImage TMainForm::photoForPreview() const
{
    if (!m_env)
        return {};
    QImage photo = m_env->committedPicture();
    if (photo.width() <= 2)
        return {};
    // Our own page handed back is now the main picture: keep the photo it was made with.
    if (!m_handedBack.isNull() && photo.size() == m_handedBack.size() && photo == m_handedBack)
        return m_photo;
    return photo;
}

void TMainForm::advanceWaita()
{
    m_waita->setValue(std::min(m_waita->maximum(), m_waita->value() + 1));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::preview()
{
    m_photo = photoForPreview();
    EditorSettings s = readControls();
    m_waita->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PreviewOutcome out = runEditorPreview(s, m_mk, canvas(), *m_generator, m_info, m_photo,
                                                platform::dataPath(kReliefTexture), [this] { advanceWaita(); });
    QApplication::restoreOverrideCursor();
    m_options->setHeadK(s.headK);
    m_waita->setValue(0);
    if (!out.generated) {
        showMessage(out.error);
        return;
    }
    for (const QString &m : out.messages)
        showMessage(m);
    m_status[0]->setText(out.layoutName);
    m_status[2]->setText(out.photoStatus);
    m_status[3]->setText(out.yearStatus);
    if (out.holidayNotice != m_holidayNotice) {
        m_holidayNotice = out.holidayNotice;
        if (!m_holidayNotice.isEmpty())
            findChild<QStatusBar *>(QStringLiteral("StatusBar"))->showMessage(m_holidayNotice, kHolidayNoticeMs);
    }
    updateStatusSize();
}

void TMainForm::updateStatusSize()
{
    const QImage &doc = canvas().Document();
    m_status[1]->setText(doc.isNull() ? QString() : QStringLiteral("%1x%2").arg(doc.width()).arg(doc.height()));
}

bool TMainForm::runTwelveMonthSet(const QString &pdfPath)
{
    m_photo = photoForPreview();
    EditorSet set;
    if (const QString err = prepareEditorSet(readControls(), m_mk, m_photo, platform::dataPath(kReliefTexture), set);
        !err.isEmpty()) {
        showMessage(err);
        return false;
    }
    for (const QString &n : set.notices)
        showMessage(n);
    std::atomic<bool> cancel{false};
    QProgressDialog progress(kCalendarSetCommand, QStringLiteral("Отмена"), 0, 12, this);
    progress.setObjectName(QStringLiteral("SetProgress"));
    progress.setWindowTitle(kEditorCaption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    connect(&progress, &QProgressDialog::canceled, this, [&cancel] { cancel = true; });
    set.options.pdfPath = pdfPath;
    set.options.dpi = m_templates->model().resolution();
    set.options.cancel = &cancel;
    QPointer<QProgressDialog> bar(&progress);
    set.options.progress = [bar](int done, int) {
        QMetaObject::invokeMethod(
            qApp,
            [bar, done] {
                if (bar)
                    bar->setValue(done);
            },
            Qt::QueuedConnection);
    };
    // The pages are made on workers; this window stays painted and the cancel button answers.
    QFutureWatcher<CalendarSetResult> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<CalendarSetResult>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&set] { return MakeCalendarSet(set.options); }));
    if (!watcher.isFinished())
        loop.exec();                   // the cancel button must answer; the progress dialog blocks the rest
    QCoreApplication::processEvents(); // the last progress steps
    const CalendarSetResult r = watcher.result();
    progress.reset();
    if (r.cancelled)
        return false;
    if (!r.ok()) {
        showMessage(r.error);
        return false;
    }
    showMessage(kTwelveMonthSetDone.arg(QDir::toNativeSeparators(pdfPath)));
    return true;
}

} // namespace calendar
