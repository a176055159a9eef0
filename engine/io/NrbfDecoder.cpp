/*
 * Hands out the objects of a parsed document, checking that each exists, has the expected kind and
 * was not handed out before. A failed check records its message and yields null or false.
 */
#include "engine/io/NrbfDecoder.h"

namespace engine {

const NrbfObject* NrbfDecoder::Take(const NrbfValue& value, NrbfObjectKind kind) {
    const auto* reference = std::get_if<NrbfReference>(&value);
    if (reference == nullptr) {
        Fail("expected an object");
        return nullptr;
    }
    const NrbfObject* object = document_.Find(reference->id);
    if (object == nullptr) {
        Fail("reference to an undefined object");
        return nullptr;
    }
    if (object->kind != kind) {
        Fail("object of an unexpected kind");
        return nullptr;
    }
    // Marked only after the other checks pass. The root is marked too, so a later reference back
    // to it fails here.
    if (!taken_.insert(reference->id).second) {
        Fail("object referenced twice");
        return nullptr;
    }
    return object;
}

const NrbfObject* NrbfDecoder::TakeRoot(const std::string& className) {
    const NrbfObject* root = Take(NrbfReference{document_.RootId()}, NrbfObjectKind::Class);
    if (root != nullptr && root->description->className != className) {
        Fail("root is a " + root->description->className + ", not a " + className);
        return nullptr;
    }
    return root;
}

bool NrbfDecoder::Charge(std::size_t bytes) {
    // charged_ stays within the limit, so the subtraction cannot wrap, whereas charged_ + bytes
    // could.
    if (bytes > kNrbfMaxDecodedBytes - charged_)
        return Fail("too large to decode");
    charged_ += bytes;
    return true;
}

bool NrbfDecoder::Fail(std::string message) {
    if (error_.empty())
        error_ = std::move(message);
    return false;
}

}  // namespace engine
