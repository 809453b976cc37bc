#pragma once
// Operating-system helpers of the design wizard.

class OSUtility {
public:
    // The price the market expects for an operating system of this technology rate, 1..100 $.
    static int GetOSRecommendedPrice(int technologyRate);
};
