// A complex number of two doubles. The drawing code uses it mostly as a rotation held as the
// (cos, sin) pair of an angle, so that a rotation can be applied many times without calling
// the trigonometric functions again.
#pragma once

class CFComplex {
public:
    double re = 0.0;
    double im = 0.0;

    CFComplex() = default;
    CFComplex(double dRe, double dIm) : re(dRe), im(dIm) {}

    void SetComplex(double dRe, double dIm) { re = dRe; im = dIm; }

    double Modulus() const;
    // Scales to modulus 1; an exact zero stays zero.
    void Unitize();

    CFComplex operator+(const CFComplex& z) const { return CFComplex(re + z.re, im + z.im); }
    CFComplex operator-(const CFComplex& z) const { return CFComplex(re - z.re, im - z.im); }
    CFComplex operator*(const CFComplex& z) const { return CFComplex(re * z.re - im * z.im, im * z.re + re * z.im); }
    // Division by zero is a precondition violation; it then returns the dividend unchanged.
    CFComplex operator/(const CFComplex& z) const;
    // True for the real number r, both parts compared exactly.
    bool operator==(double r) const { return re == r && im == 0.0; }
};

CFComplex Conjugate(const CFComplex& z);
// z / |z|; an exact zero is returned as it is.
CFComplex UnitComplex(const CFComplex& z);
// The unit rotation that turns direction b into direction a.
CFComplex RotationBetween(const CFComplex& a, const CFComplex& b);
