#pragma once
// Qt's own file dialog as the program shows it: large enough for the photo
// folders people keep, with columns wide enough for their Russian headers and
// for a whole date.
class QFileDialog;

namespace shell {

void prepareFileDialog(QFileDialog &dialog);

} // namespace shell
