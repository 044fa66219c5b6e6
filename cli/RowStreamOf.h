/*
 * Adapts a concrete stage to the virtual RowStream interface by forwarding calls to the stage it
 * owns. A stage's optional abilities, taking a whole band or reading from a file, are detected at
 * compile time, and a stage lacking them falls back to the base class or to a plain refusal.
 */
#pragma once
// A row stage of the raster library (anything with width(), height() and
// push(rows, stride, count, take)) as the banded job's RowStream.
#include "platform/codec/PictureIO.h"

#include <memory>

namespace cli {

template <class Stage>
class RowsOf : public platform::RowStream {
public:
    // The stage must not be null, since width(), height() and push() dereference it unchecked;
    // rowsOf filters null out first.
    explicit RowsOf(std::unique_ptr<Stage> stage) : m_stage(std::move(stage)) {}
    int width() const override { return m_stage->width(); }
    int height() const override { return m_stage->height(); }
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take) override
    {
        m_stage->push(rows, stride, count, take);
    }
    std::vector<uchar> pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                const std::function<void(const uchar *)> &take) override
    {
        // The requires test is never evaluated, so the band is moved just once, in whichever
        // branch is compiled.
        if constexpr (requires { m_stage->pushBand(std::move(band), stride, count, take); })
            return m_stage->pushBand(std::move(band), stride, count, take);
        else
            return platform::RowStream::pushBand(std::move(band), stride, count, take);
    }
    bool readsFile() const override
    {
        if constexpr (requires { m_stage->readsFile(); })
            return m_stage->readsFile();
        return false;
    }
    bool pushFromFile(int fd, qint64 offset, qsizetype rowBytes,
                      const std::function<void(const uchar *)> &take) override
    {
        // A stage without pushFromFile returns false and take is not called.
        if constexpr (requires { m_stage->pushFromFile(fd, offset, rowBytes, take); })
            return m_stage->pushFromFile(fd, offset, rowBytes, take);
        return false;
    }

private:
    std::unique_ptr<Stage> m_stage;
};

// Null stays null: the stage declined the job.
template <class Stage>
std::unique_ptr<platform::RowStream> rowsOf(std::unique_ptr<Stage> stage)
{
    if (!stage)
        return nullptr;
    return std::make_unique<RowsOf<Stage>>(std::move(stage));
}

} // namespace cli
