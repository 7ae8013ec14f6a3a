#pragma once
// Size wishes of a UI element for the layout group of its parent. Negative values mean "not set".
#include "host/Component.h"
#include "host/Math.h"

namespace host {

class Object;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    template <class V> void VisitFields(V& v) {
        v("ignoreLayout", ignoreLayout);
        v("minWidth", minWidth);
        v("minHeight", minHeight);
        v("preferredWidth", preferredWidth);
        v("preferredHeight", preferredHeight);
        v("flexibleWidth", flexibleWidth);
        v("flexibleHeight", flexibleHeight);
    }
};

// The sizes a layout group reads for a child: set values of its layout element win over the content's
// (a graphic's preferred size, or a nested group's); preferred is at least min.
struct LayoutSizes {
    Vec2 min, preferred, flexible;
};
LayoutSizes GetLayoutSizes(const Object& child);

}  // namespace host
