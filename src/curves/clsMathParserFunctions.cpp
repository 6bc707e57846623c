// The computation behind each operation code of the formula language.
#include "curves/clsMathParser.h"
#include "curves/MathParserDetail.h"
#include "platform/core/Variant.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace mathparser;

namespace {

[[noreturn]] void FailEval() { throw EvalFailure{}; }

// Every step whose result is not a finite number fails the computation.
double F(double x)
{
    if (!std::isfinite(x))
        FailEval();
    return x;
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }
double Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

qint32 Nearest32(double x)
{
    const double r = std::nearbyint(F(x));  // the default rounding mode sends halves to even
    if (r < -2147483648.0 || r > 2147483647.0)
        FailEval();
    return qint32(r);
}

qint16 Nearest16(double x)
{
    const double r = std::nearbyint(F(x));
    if (r < -32768.0 || r > 32767.0)
        FailEval();
    return qint16(r);
}

qint32 Floor32(double x)
{
    const double r = std::floor(F(x));
    if (r < -2147483648.0 || r > 2147483647.0)
        FailEval();
    return qint32(r);
}

double Ln(double x)
{
    if (!(x > 0))
        FailEval();
    return F(std::log(x));
}

double Sqrt(double x)
{
    if (x < 0)
        FailEval();
    return std::sqrt(x);
}

double Exp(double x) { return F(std::exp(x)); }
double Pow(double a, double b) { return F(b == 2 ? a * a : std::pow(a, b)); }

double Div(double a, double b)
{
    if (b == 0)
        FailEval();
    return F(a / b);
}

double Acos(double x)
{
    if (x == 1)
        return 0;
    if (x == -1)
        return kPi;
    return std::atan(-x / Sqrt(-x * x + 1)) + 2 * std::atan(1.0);
}

double Asin(double x)
{
    if (std::fabs(x) == 1)
        return Sgn(x) * kPi / 2;
    return std::atan(x / Sqrt(-x * x + 1));
}

double Cosh(double x) { return (Exp(x) + Exp(-x)) / 2; }
double Sinh(double x) { return (Exp(x) - Exp(-x)) / 2; }
double Tanh(double x) { return F((Exp(x) - Exp(-x)) / (Exp(-x) + Exp(x))); }
double Acosh(double x) { return Ln(x + Sqrt(F(x * x) - 1)); }
double Asinh(double x) { return Ln(x + Sqrt(F(x * x) + 1)); }
double Atanh(double x) { return Ln(Div(1 + x, 1 - x)) / 2; }

double Fact(double x)
{
    if (x < 0)
        FailEval();
    const qint32 m = Floor32(x);
    double p = 1;
    for (qint32 i = 2; i <= m; ++i)
        p = F(p * i);  // overflows from 171 on, so the loop stays short
    return p;
}

double Gcd(double a, double b)
{
    qint32 c = Nearest32(a), e = Nearest32(b);
    while (e != 0) {
        const qint32 r = (c == std::numeric_limits<qint32>::min() && e == -1) ? 0 : c % e;
        c = e;
        e = r;
    }
    return c;
}

double Lcm(double a, double b) { return Div(F(a * b), Gcd(a, b)); }

double Comb(double a, double b)
{
    const qint32 n = Floor32(a);
    qint32 k = Floor32(b);
    if (k < 1 || k > n)
        k = 0;
    if (n == 0 || k == 0 || k == n)
        return 1;
    if (k > Int(n / 2.0))
        k = n - k;
    qint32 e = n;
    for (qint32 i = 2; i <= k; ++i) {
        const qint64 product = qint64(n - i + 1) * qint64(e);
        if (product < std::numeric_limits<qint32>::min() || product > std::numeric_limits<qint32>::max())
            FailEval();
        e = Nearest32(double(product) / i);
    }
    return e;
}

double Modulo(double a, double b)
{
    const double r = F(a - Int(Div(a, b)) * b);
    return std::nearbyint(r);
}

double Root(double x, double b)
{
    const double m = Int(b);
    if (m == 0)
        FailEval();
    if (Modulo(m, 2) == 0) {
        if (x < 0)
            FailEval();
        return Pow(x, 1 / m);
    }
    return Pow(std::fabs(x), 1 / m) * Sgn(x);
}

double RoundTo(double x, double decimals)
{
    const qint16 d = Nearest16(decimals);
    // Whole powers of ten up to 1E22 are exact doubles, as the power function gives them.
    static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double p = (d >= 0 && d <= 22) ? exact[d] : Pow(10, d);
    const double y = F(p * x);
    double n = Int(y);
    if (y - n > 0.5)
        n += 1;
    return Div(n, p);
}

// A fixed, never reseeded sequence of single-precision values in [0, 1).
float NextRandom()
{
    static std::uint32_t state = 327680;
    state = (state * 1140671485u + 12820163u) & 0xFFFFFFu;
    return float(state) / 16777216.0f;
}

// --- special functions ---------------------------------------------------------------------

double Erf(double x)
{
    if (x <= 2) {
        const double y = 2 * x * x;
        double t = 1, s = 1;
        for (int i = 3;; i += 2) {
            t = F(t * y / i);
            s = F(s + t);
            if (t < 1e-15 || i + 2 > 400)
                break;
        }
        return F(2 * s * x * std::exp(-x * x) / std::sqrt(kPi));
    }
    double a2 = 1, a1 = 0, b2 = 0, b1 = 1, q = 0;
    for (int i = 1; i <= 400; ++i) {
        const double bi = (i % 2 == 1) ? x : 2 * x;
        const double a = bi * a1 + i * a2;
        const double b = bi * b1 + i * b2;
        a2 = a1;
        a1 = a;
        b2 = b1;
        b1 = b;
        const double qi = a / b;
        const bool settled = std::fabs(qi - q) < 1e-15;
        q = qi;
        if (settled)
            break;
    }
    return F(1 - 2 * std::exp(-x * x) / ((2 * x + q) * std::sqrt(kPi)));
}

void GammaSplit(double x, double& mantissa, qint32& exponent)
{
    static const double c[15] = {0.999999999999997,    57.1562356658629,     -59.5979603554755,
                                 14.1360979747417,     -0.49191381609762,    3.39946499848119E-05,
                                 4.65236289270486E-05, -9.83744753048796E-05, 1.58088703224912E-04,
                                 -2.10264441724105E-04, 2.17439618115213E-04, -1.64318106536764E-04,
                                 8.44182239838528E-05, -2.61908384015814E-05, 3.68991826595316E-06};
    const double z = x - 1;
    const double g = 4.7421875;
    const double k = std::exp(g) / std::sqrt(6.28318530717959);
    double s = c[0];
    for (int i = 1; i <= 14; ++i)
        s = F(s + Div(c[i], i + z));
    s = s / k;
    double w = Ln((z + g + 0.5) / std::exp(1.0)) * (z + 0.5) / std::log(10.0);
    exponent = Floor32(w);
    w = w - Int(w);
    mantissa = F(std::pow(10.0, w) * s);
    const double w2 = Int(Ln(mantissa) / std::log(10.0));
    mantissa = F(std::pow(10.0, -w2) * mantissa);
    exponent = Nearest32(double(exponent) + w2);
}

double Gamma(double x)
{
    double m;
    qint32 e;
    GammaSplit(x, m, e);
    return F(m * Pow(10, e));
}

double GammaLn(double x)
{
    double m;
    qint32 e;
    GammaSplit(x, m, e);
    return F(Ln(m) + e * std::log(10.0));
}

double Digamma(double x)
{
    static const double num[11] = {1, -1, 1, -1, 5, -691, 7, -3617, 43867, -174611, 854513};
    static const double den[11] = {6, 30, 42, 30, 66, 2730, 6, 510, 798, 330, 138};
    const double y = x > 8 ? x - 1 : x + 7;
    double s = 0;
    for (int k = 1; k <= 11; ++k)
        s = F(s + Div(num[k - 1] / den[k - 1] / k, Pow(y, 2 * k)));
    double r = F(Ln(y) + (Div(1, y) - s) * 0.5);
    if (x <= 8) {
        double sum = 0;
        for (int i = 0; i <= 7; ++i)
            sum = F(sum + Div(1, x + i));
        r = F(r - sum);
    }
    return r;
}

double Beta(double a, double b) { return Exp(GammaLn(a) + GammaLn(b) - GammaLn(F(a + b))); }

double Zeta(double s)
{
    double total = 0;
    for (int n = 0; n <= 1000; ++n) {
        double c = 1, sum = 0;
        for (int k = 0; k <= n; ++k) {
            if (k > 0)
                c = F(c * (n - k + 1) / k);
            sum = F(sum + Div(std::pow(-1.0, k) * c, Pow(k + 1, s)));
        }
        const double d = F(sum / std::pow(2.0, n + 1));
        total = F(total + d);
        if (std::fabs(d) < 1e-16)
            break;
    }
    return Div(total, 1 - Pow(2, 1 - s));
}

double Ei(double x)
{
    const double euler = 0.577215664901532;
    if (x <= 0)
        return 0;
    if (x < 1e-30)
        return F(Ln(x) + euler);
    if (x <= -std::log(1e-15)) {
        double f = 1, s = 0;
        for (int k = 1; k <= 100; ++k) {
            f = F(f * x / k);
            const double t = f / k;
            s = F(s + t);
            if (t < s * 1e-15)
                break;
        }
        return F(s + Ln(x) + euler);
    }
    double s = 0, t = 1;
    for (int k = 1; k <= 100; ++k) {
        const double p = t;
        t = F(k * p / x);
        if (t < 1e-15)
            break;
        if (t < p) {
            s += t;
        } else {
            s -= p;
            break;
        }
    }
    return F(Exp(x) * (1 + s) / x);
}

}  // namespace

double clsMathParser::Percent(int index) const
{
    double v = entries_[index].op[0].value / 100;
    if (index > 1) {
        const Entry& before = entries_[index - 1];
        if (before.code >= 0 && before.code <= 3 && before.op[0].value != 0)
            v = v * before.op[0].value;
    }
    return v;
}

double clsMathParser::Compute(int index, const Entry& e, double a, double b) const
{
    const double f = angleFactor_;
    switch (e.code) {
    case 0: return F(a + b);
    case 1: return F(a - b);
    case 2: return F(a * b);
    case 3: return Div(a, b);
    case 4: return F(Percent(index));
    case 5: {
        const qint32 d = Nearest32(b);
        const qint32 n = Nearest32(a);
        if (d == 0)
            FailEval();
        return Fix(double(n) / double(d));
    }
    case 6: return Pow(a, b);
    case 7: return std::fabs(a);
    case 8: return std::atan(a) / f;
    case 9: return std::cos(F(a * f));
    case 11: return std::sin(F(a * f));
    case 12: return Exp(a);
    case 13: return Fix(a);
    case 14: return Int(a);
    case 15: return Ln(a);
    case 16: return Ln(a) / std::log(10.0);
    case 17: return F(a * NextRandom());
    case 18: return Sgn(a);
    case 19: return Sqrt(a);
    case 20: return F(std::tan(F(a * f)));
    case 21: return Acos(a) / f;
    case 22: return Asin(a) / f;
    case 23: return F(Cosh(a));
    case 24: return F(Sinh(a));
    case 25: return Tanh(a);
    case 26: return Acosh(a);
    case 27: return Asinh(a);
    case 28: return Atanh(a);
    case 29: return Modulo(a, b);
    case 30: return Fact(a);
    case 31: return Comb(a, b);
    case 32: return a < b ? a : b;
    case 33: return a > b ? a : b;
    case 34: return Gcd(a, b);
    case 35: return Lcm(a, b);
    case 36: return a > b ? 1 : 0;
    case 37: return a >= b ? 1 : 0;
    case 38: return a < b ? 1 : 0;
    case 39: return a <= b ? 1 : 0;
    case 40: return a == b ? 1 : 0;
    case 41: return a != b ? 1 : 0;
    case 42: return (a != 0 && b != 0) ? 1 : 0;
    case 43: return (a != 0 || b != 0) ? 1 : 0;
    case 44: return a == 0 ? 1 : 0;
    case 45: return ((a != 0) != (b != 0)) ? 1 : 0;
    case 46: return Erf(a);
    case 47: return Gamma(a);
    case 48: return GammaLn(a);
    case 49: return Digamma(a);
    case 50: return Beta(a, b);
    case 51: return Zeta(a);
    case 52: return Ei(a);
    case 53: return Div(1, std::sin(F(a * f)));
    case 54: return Div(1, std::cos(F(a * f)));
    case 55: return Div(1, F(std::tan(F(a * f))));
    case 56: return Asin(Div(1, a)) / f;
    case 57: return Acos(Div(1, a)) / f;
    case 58: return (kPi / 2 - std::atan(a)) / f;
    case 59: return Div(1, F(Sinh(a)));
    case 60: return Div(1, F(Cosh(a)));
    case 61: return Div(1, Tanh(a));
    case 62: return Asinh(Div(1, a));
    case 63: return Acosh(Div(1, a));
    case 64: return Atanh(Div(1, a));
    case 65: return F(std::pow(std::fabs(a), 1.0 / 3) * Sgn(a));
    case 66: return Root(a, b);
    case 67: return a - Fix(a);
    case 68: return a / f;
    case 69: return a / f * kPi / 180;
    case 70: return RoundTo(a, b);
    case 71: return a / f * kPi / 200;
    case 72: return (a == 0 || b == 0) ? 1 : 0;
    case 73: return (a == 0 && b == 0) ? 1 : 0;
    case 74: return ((a == 0) == (b == 0)) ? 1 : 0;
    default: FailEval();
    }
}
