#pragma once
// The marker of every payload record. Payloads travel as std::shared_ptr<const IEventPayload>;
// a listener casts to the record it expects and ignores any other.

namespace tarnwell::core {

class IEventPayload {
public:
    virtual ~IEventPayload() = default;

protected:
    IEventPayload() = default;
    IEventPayload(const IEventPayload&) = default;
    IEventPayload& operator=(const IEventPayload&) = default;
};

}  // namespace tarnwell::core
