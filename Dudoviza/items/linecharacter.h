// The line attributes every item carries (CLineCharacter: colour, width, dash pattern, cap,
// join, miter limit), their stored form, the screen pens made from them and their PostScript.
//
// A new record takes the user's default line style from the application profile (section
// "线条属性", written by the stroke dialog). The dash pattern is only stored and loaded:
// nothing draws or writes dashes, and copies leave the target's own pattern alone.
#pragma once

#include "outside/general/colorstruct.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

#include <memory>

class CArchive;
class CFile;
class CPen;
class CPSExport;
class CViewMapping;

// The profile section of the default line style, and the width of a new line without one:
// 0.01 mm in points.
extern const char kLineProfileSection[];
constexpr double kDefaultLineWidth = 0.028347014705014;

class CDashPattern {
public:
    double m_dOffset = 0.0;
    CArray<double> m_Lengths;
};

class CLineCharacter {
public:
    // Black, no dashes, then the profile's default line style.
    CLineCharacter();
    // Colour (cached screen colour included), width, cap, join and miter limit; the dash
    // pattern stays empty.
    CLineCharacter(const CLineCharacter& other);
    // As Copy: lists of line attributes (the stroke undo record's) copy through it.
    CLineCharacter& operator=(const CLineCharacter& other)
    {
        Copy(other);
        return *this;
    }
    ~CLineCharacter() = default;

    // The same five members as the copy constructor; the dash pattern is not copied.
    virtual void Copy(const CLineCharacter& other);

    // The dash pattern, or null while the line has none. It is held apart and made only when
    // set: nearly no line has one, and a drawing carries a line character in every item, so
    // a pattern in place made each item of a large drawing that much larger to open.
    const CDashPattern* GetDash() const { return m_pDash.get(); }
    // The pattern to change; an empty one (no lengths, offset 0) when the line had none.
    CDashPattern& EditDash();
    // No pattern: stored as an offset of 0 and no lengths.
    void ClearDash() { m_pDash.reset(); }

    // Width, cap, join and colour; always 1. Dashes and the miter limit are not written (the
    // prolog sets one miter limit for the page).
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) const;

    COLORSTRUCT m_Color;
    double m_dWidth = kDefaultLineWidth;
    int m_nCap = 2;
    int m_nJoin = 0;
    double m_dMiterLimit = 10.0;

private:
    std::unique_ptr<CDashPattern> m_pDash;
};

// Stored as the colour with its cached screen colour (48 bytes), the width, the dash offset,
// the number of dash lengths (32-bit) and each length, cap, join (32-bit) and the miter limit.
// Loading replaces the dash pattern (none when the offset is 0 and there are no lengths, as a
// line without one stores it); a negative count is a damaged archive.
CArchive& operator<<(CArchive& ar, const CLineCharacter& line);
CArchive& operator>>(CArchive& ar, CLineCharacter& line);

// The pen items are drawn with: geometric, solid, in the colour's cached screen colour, the
// width the view's zoom times the line width (whole pixels, at least one), with the record's
// cap and join (values PostScript does not know draw round caps and bevel joins).
BOOL CreateLineCharacterPen(CPen* pPen, const CLineCharacter* pLine, CViewMapping* pView);
// What that pen is made from, so that equal pens can be told apart before they are made.
struct LinePenLook {
    int nStyle = 0;
    int nWidth = 1;
    COLORREF color = 0;
    bool operator==(const LinePenLook&) const = default;
};
LinePenLook LineCharacterPenLook(const CLineCharacter* pLine, CViewMapping* pView);
BOOL CreateLinePen(CPen* pPen, const LinePenLook& look);
// The blue pen of selected items: a dashed one-pixel pen while the line is thinner than a
// pixel, else a geometric pen of the line's width with a hatched blue brush.
BOOL CreateSelectedPen(CPen* pPen, const CLineCharacter* pLine, CViewMapping* pView);

// A colour as PostScript: a separation colour (model 6) by the writer's colour operator,
// every other model as CMYK.
void WritePSColor(CFile* pFile, CPSExport* pExport, const COLORSTRUCT& color);
