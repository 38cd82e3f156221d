// CSineCurve: the sine curve item (type 4), a finite sine wave held as four wave parameters
// in a local frame and a placement matrix that maps the local frame into the document.
//
// In the local frame the wave is y(x) = A sin(2 pi (x - P trunc(x / P)) / P + phase) for
// 0 <= x <= L (the reduction by whole wave lengths only keeps the argument small). Its outline
// is one open figure of Beziers, rebuilt at every use; distance and snapping work on the
// parameters. Node editing offers two handles, the start (x = 0) and the end (x = L); dragging
// one trims or extends the wave along its own course.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/items/gitem.h"

class CSineCurve : public CGItem {
    DECLARE_SERIAL(CSineCurve)
public:
    // Amplitude 1, wave length 1, phase 0, length pi, identity placement.
    CSineCurve();
    // The parameters as given (phase in radians), then normalized; the wave length must be
    // greater than 0.0001.
    CSineCurve(double dAmplitude, double dWaveLength, double dPhase, double dLength);
    CSineCurve(const CSineCurve& other);
    CSineCurve& operator=(const CSineCurve&) = delete;
    void Copy(const CSineCurve& other);

    // A non-negative length and amplitude and a phase in [0, 2 pi), the wave unchanged.
    void Normalize();
    double GetYAt(double x) const;
    // The outline's document points: a first point, then control, control, end per Bezier.
    // nCount is 0 when there is no wave to draw (see kMaxSineWaves).
    void BuildBezierPoints(CFPoint* pPoints, int nCapacity, int& nCount);
    // The buffer BuildBezierPoints needs: 7 (trunc(L / P + 1) + 1) points; 0 without a wave.
    int GetOutlineCapacity() const;
    void DrawEditHandles(CDC* pDC, CItemView* pView);
    void DrawActiveHandle(CDC* pDC, CItemView* pView);

    // The item part, then amplitude, wave length, phase and length, then the placement. A
    // loaded curve keeps the values as stored; one whose values cannot make a wave (a wave
    // length not above 0.0001 or a value that is no number) is dropped by its layer.
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    CGItem* AxisScaleCS(CFPoint centre, CFComplex direction, double factor) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    // The whole band 0 <= x <= L, -A <= y <= A through the placement.
    void RecalcBoundRect() override;
    void GetPath(CPath& path) override;
    BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    // 0, drawing nothing, without a positive length.
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    // Only points strictly inside the band are near the wave; others are 32767.
    double GetDistance(CFPoint point) override;
    // The ends, crests, troughs and zero crossings.
    double GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels) override;
    void OnEditLButtonDown(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditLButtonUp(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point) override;

    double m_dAmplitude = 1.0;
    double m_dWaveLength = 1.0;
    double m_dPhase = 0.0;
    double m_dLength = 0.0;
    CFMatrix m_Matrix;

private:
    // The local point of a document point; FALSE when the placement has no inverse.
    BOOL ToLocal(CFPoint point, CFPoint& local) const;
    // The document point of the wave at local x.
    CFPoint WavePoint(double x) const;
    BOOL HasFiniteValues() const;
    // Values an outline can be built from, within kMaxSineWaves waves.
    BOOL HasDrawableWave() const;
};

// The most whole waves one curve draws: a longer run (only a damaged file or an extreme
// handle drag makes one) has no outline rather than an outline of unbounded size.
constexpr double kMaxSineWaves = 100000.0;
