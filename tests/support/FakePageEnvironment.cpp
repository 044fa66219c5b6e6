#include "tests/support/FakePageEnvironment.h"

namespace testsupport {

FakePageEnvironment::FakePageEnvironment()
{
    attachDocument(doc);
}

void FakePageEnvironment::open(const QImage &photo, const QString &fileName)
{
    doc.openPicture(photo.convertToFormat(QImage::Format_RGB888), fileName);
}

} // namespace testsupport
