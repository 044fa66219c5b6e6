#pragma once
// Title records of the calendar pages: THead (text, rectangle, text position,
// font), TMonthHead for one month's title and TCalendarHead for the title of
// the whole sheet. The layouts fill and read them; nothing here draws.
#include "calendar/CalendarTypes.h"

#include <QString>

namespace calendar {

class THead {
public:
    THead() = default; // Color 0, Text "Unknown"
    virtual ~THead() = default;

    TColor32 Color() const { return m_color; }
    void SetColor(TColor32 c) { m_color = c; }
    // Where the text's top-left corner goes, relative to Rect's top-left corner.
    TPoint TextPos() const { return m_textPos; }
    void SetTextPos(TPoint p) { m_textPos = p; }
    TRect Rect() const { return m_rect; }
    void SetRect(TRect r) { m_rect = r; }
    TFontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(TFontStyles s) { m_fontStyle = s; }
    QString Text() const { return m_text; }
    void SetText(const QString &t) { m_text = t; }
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &n) { m_fontName = n; }

protected:
    struct Blank {};
    explicit THead(Blank) : m_text() {} // every field zero, Text empty

private:
    TColor32 m_color = 0;
    TPoint m_textPos;
    TRect m_rect;
    TFontStyles m_fontStyle = 0;
    QString m_text = QStringLiteral("Unknown");
    QString m_fontName;
};

// The title of one month. Its font name, style and colour belong to the layout.
class TMonthHead : public THead {
public:
    TMonthHead() { SetColor(0xFF000000); }

    int FontSize() const { return m_fontSize; }
    void SetFontSize(int s) { m_fontSize = s; }

private:
    int m_fontSize = 0;
};

// The title of the whole sheet; the generator sets every field.
class TCalendarHead : public THead {
public:
    TCalendarHead() : THead(Blank{}) {}

    quint8 HorzAlign() const { return m_horzAlign; } // 0 left, 1 centre, 2 right
    void SetHorzAlign(quint8 a) { m_horzAlign = a; }
    quint8 VertAlign() const { return m_vertAlign; } // 0 top, 1 centre, 2 bottom
    void SetVertAlign(quint8 a) { m_vertAlign = a; }
    long double Scale() const { return m_scale; } // the user's size factor, 0.5..3.0
    void SetScale(long double s) { m_scale = s; }
    int FontSize() const { return m_fontSize; } // points, as finally used
    void SetFontSize(int s) { m_fontSize = s; }

private:
    quint8 m_horzAlign = 0;
    quint8 m_vertAlign = 0;
    long double m_scale = 0;
    int m_fontSize = 0;
};

} // namespace calendar
