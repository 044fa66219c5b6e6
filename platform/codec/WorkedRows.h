#pragma once
// Band work (PictureIO.h) as a row stage of the same size, for the banded jobs
// that take a stage: each band is worked on where it is and its rows given out.
#include "platform/codec/PictureIO.h"

namespace platform::codec {

class WorkedRows : public RowStream {
public:
    WorkedRows(int width, int height, BandWork work);
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take) override;
    std::vector<uchar> pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                const std::function<void(const uchar *)> &take) override;
    QString failure() const override { return m_failure; }

private:
    void work(uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take);

    int m_width, m_height;
    BandWork m_work;
    int m_in = 0;
    QString m_failure; // the work refused a band: no row after it is given out
    std::vector<uchar> m_copy;
};

} // namespace platform::codec
