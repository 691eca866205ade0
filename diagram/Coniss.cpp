// CONISS: the stratigraphically constrained clustering of the samples in depth order.
#include "diagram/Coniss.h"

#include <limits>

namespace bf {

ConissSamples ConissStart(const DiagramPercent& d, const BasisWeights& weights,
    const std::array<int16_t, kTaxa + 1>& rowOfKey)
{
    // Key order is kept: the distances add their terms in key-index order.
    std::vector<int> keys;
    for (int k = 1; k <= kTaxa; ++k)
        if (weights[k] != 0 && rowOfKey[k] >= 1 && rowOfKey[k] <= kTaxa)
            keys.push_back(k);
    ConissSamples samples;
    samples.count = d.numSamples;
    samples.taxa = int(keys.size());
    samples.mean.resize(std::size_t(samples.count) * samples.taxa);
    samples.y.resize(samples.count);
    for (int i = 0; i < samples.count; ++i) {
        float* mean = &samples.mean[std::size_t(i) * samples.taxa];
        for (int j = 0; j < samples.taxa; ++j) {
            const int k = keys[j];
            mean[j] = float(weights[k]) * d.Pct(i + 1, rowOfKey[k]);
        }
        samples.y[i] = d.rowY[i + 1];
    }
    return samples;
}

namespace {

    // The clusters still standing, as a list in depth order over the starting places.
    class Clusters {
    public:
        explicit Clusters(const ConissSamples& s)
            : taxa_(s.taxa)
            , mean_(s.mean)
            , y_(s.y)
            , within_(s.count, 0.0)
            , dist_(s.count, 0.0)
            , next_(s.count)
            , prev_(s.count)
        {
            for (int i = 0; i < s.count; ++i) {
                next_[i] = i + 1 < s.count ? i + 1 : -1;
                prev_[i] = i - 1;
            }
            for (int i = 0; next_[i] >= 0; i = next_[i])
                measure(i);
        }

        // The closest neighbouring pair, its upper member's place: distances compared in single
        // precision and strictly, so the uppermost of equally close pairs wins.
        int closest() const
        {
            int best = 0;
            float bestDist = std::numeric_limits<float>::infinity();
            for (int i = 0; next_[i] >= 0; i = next_[i])
                if (float(dist_[i]) < bestDist) {
                    bestDist = float(dist_[i]);
                    best = i;
                }
            return best;
        }

        ConissMerge merge(int b)
        {
            const int c = next_[b];
            const float d = float(dist_[b]);
            const ConissMerge m { y_[b], y_[c], float(double(d) + within_[b] + within_[c]) };
            float* upper = row(b);
            const float* lower = row(c);
            for (int j = 0; j < taxa_; ++j)
                upper[j] = (upper[j] + lower[j]) / 2;
            y_[b] = (y_[b] + y_[c]) / 2;
            within_[b] = m.ss;
            next_[b] = next_[c];
            if (next_[c] >= 0)
                prev_[next_[c]] = b;
            // Only the two distances that touch the new cluster change.
            if (prev_[b] >= 0)
                measure(prev_[b]);
            if (next_[b] >= 0)
                measure(b);
            return m;
        }

    private:
        float* row(int i) { return &mean_[std::size_t(i) * taxa_]; }

        // Squared distance between place i and the next cluster, in double precision.
        void measure(int i)
        {
            const float* a = row(i);
            const float* b = row(next_[i]);
            double sum = 0;
            for (int j = 0; j < taxa_; ++j) {
                const float diff = a[j] - b[j];
                sum += double(diff) * double(diff);
            }
            dist_[i] = sum;
        }

        int taxa_;
        std::vector<float> mean_;
        std::vector<float> y_;
        std::vector<double> within_; // height each cluster was formed at (0 for a sample)
        std::vector<double> dist_; // to the next cluster
        std::vector<int> next_, prev_;
    };

} // namespace

ConissResult CalcConiss(const ConissSamples& samples)
{
    ConissResult result;
    result.numSamples = samples.count;
    if (samples.count < 2)
        return result;
    Clusters clusters(samples);
    result.merges.reserve(samples.count - 1);
    for (int m = 1; m < samples.count; ++m)
        result.merges.push_back(clusters.merge(clusters.closest()));
    return result;
}

ConissResult CalcConiss(const SheetState& st, const DiagramPercent& d)
{
    return CalcConiss(ConissStart(d, BasisWeightsOf(st, st.AlarmBasis), st.RowOfKey));
}

} // namespace bf
