#pragma once
// Pieces shared by the preview generators (the chooser pictures, the text style
// previews and the calendar template thumbnails): the sample photo they decorate,
// access to pictures other generators make, and small picture helpers.
#include <QImage>
#include <QString>

namespace assets {

// A small summer landscape (sky, sun, clouds, hills, a house, a tree, a meadow)
// drawn at any size and proportion, the stand-in photo of every preview.
// Format_RGB888; deterministic.
QImage sampleLandscape(int width, int height);

// A picture of the shipped catalogue by its path under the root ("Masks/19.jpg").
// When the root does not hold it yet (a `--only` run), the generator that makes
// its folder draws it into a scratch folder first. Null picture and `error` set
// when neither has it.
QImage cataloguePicture(const QString &root, const QString &relative, QString *error = nullptr);
// Where that picture is as a file (the root, else the scratch folder); empty and `error` set when nowhere.
QString cataloguePath(const QString &root, const QString &relative, QString *error = nullptr);

// The picture scaled to cover width × height and cut to its centre.
QImage coverCrop(const QImage &picture, int width, int height);

// A smooth reduction (or enlargement) to exactly width × height.
QImage smoothScale(const QImage &picture, int width, int height);

} // namespace assets
