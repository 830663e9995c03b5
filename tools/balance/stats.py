"""Means with 95% confidence intervals (Student's t), and of differences between two sets."""

import math

# Two-sided 95% quantiles of Student's t for 1 to 30 degrees of freedom; past 30, 1.96 is near.
_T95 = [12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228, 2.201, 2.179, 2.160, 2.145,
        2.131, 2.120, 2.110, 2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048,
        2.045, 2.042]


def t95(degrees):
    if degrees < 1:
        return math.inf
    return _T95[degrees - 1] if degrees <= len(_T95) else 1.96


def mean_ci(values):
    """(mean, half-width of its 95% interval) of a list; (None, None) when empty."""
    n = len(values)
    if n == 0:
        return None, None
    mean = sum(values) / n
    if n == 1:
        return mean, math.inf
    variance = sum((v - mean) ** 2 for v in values) / (n - 1)
    return mean, t95(n - 1) * math.sqrt(variance / n)


def difference_ci(a, b):
    """(mean of b - mean of a, half-width of its 95% interval), Welch's approximation."""
    if len(a) < 2 or len(b) < 2:
        return (None, None) if not a or not b else (sum(b) / len(b) - sum(a) / len(a), math.inf)
    ma, mb = sum(a) / len(a), sum(b) / len(b)
    va = sum((v - ma) ** 2 for v in a) / (len(a) - 1) / len(a)
    vb = sum((v - mb) ** 2 for v in b) / (len(b) - 1) / len(b)
    se = math.sqrt(va + vb)
    if se == 0:
        return mb - ma, 0.0
    degrees = int((va + vb) ** 2 / ((va ** 2) / (len(a) - 1) + (vb ** 2) / (len(b) - 1)))
    return mb - ma, t95(degrees) * se
