#pragma once
// The clock of a match service back end; its stamp goes unchanged into the time key of a map form.

#include "core/saves/DtoBase.h"

namespace tarnwell::core {

class ITimeStampProvider {
public:
    virtual ~ITimeStampProvider() = default;
    [[nodiscard]] virtual DtoValue GetTimeStamp() const = 0;
};

}  // namespace tarnwell::core
