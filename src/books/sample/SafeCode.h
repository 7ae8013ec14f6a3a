#pragma once
// The kitchen safe's lock: each "use" of its dial adds the dial's position (read from the dial's saved
// variable) to the digits entered; once the last digits are the code, the safe's record takes the open
// state. A wrong digit only waits for the next ones.
#include <string>

#include "host/Component.h"
#include "host/Fields.h"

namespace OrbelSystem {

class GameEvent;

class SafeCode : public host::Component {
public:
    std::string dial = "SafeDial";
    std::string digitVariable = "SafeDigit";
    std::string code = "314";
    std::string openState = "Offen";

    template <class V>
    void VisitFields(V& v) {
        v("dial", dial);
        v("digitVariable", digitVariable);
        v("code", code);
        v("openState", openState);
    }

    const std::string& entered() const { return entered_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Heard(const GameEvent& evt);
    std::string entered_;
};

}  // namespace OrbelSystem
