// A progress bar: minimum, maximum and value as single-precision numbers.
// The driver keeps the value between the two; the view shows an empty bar
// when the maximum does not exceed the minimum.
#pragma once

#include "common/Controls.h"

namespace zrv {

class ProgressBar : public Control {
    Q_OBJECT
public:
    using Control::Control;
    float min() const { return min_; }
    float max() const { return max_; }
    float value() const { return value_; }
    void setMin(float v) { set(min_, v); }
    void setMax(float v) { set(max_, v); }
    void setValue(float v) { set(value_, v); }

private:
    float min_ = 0;
    float max_ = 100;
    float value_ = 0;
};

}  // namespace zrv
