/*
 * Feeds the record reader damaged, foreign and contradictory streams and checks that it answers
 * with an error instead of a value. Simple faults come from cutting or randomising a valid stream.
 * Wrong content comes from a pair of one-member records, one writing and one reading, where the
 * writer differs from the reader in a chosen way. Graph faults are put together by calling the
 * low-level writer record by record, with object ids chosen by hand. Apart from the random bytes,
 * the tests also match the message, the error code or both, so that a refusal for some unrelated
 * reason can be told apart.
 */
#include "tests/engine/io/NrbfSampleRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using namespace engine;

// The class name the reader in WriteThenRead expects. It is also the default name written, so a
// case that passes nothing else differs in its codec or value alone.
constexpr const char* kOne = "Tarnwell.Framework.Common.One";

// Expects bytes to be refused with a message containing why.
void ExpectUnreadable(const Result<sample::Sample>& read, const std::string& why) {
    // When the read succeeded this leaves the helper, not the calling test, and it keeps Error()
    // from being asked of a result that holds a value.
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().code, ErrorCode::Unreadable);
    EXPECT_NE(read.Error().message.find(why), std::string::npos) << read.Error().message;
}

// Puts content into lists, a map, a nested record, a list of mixed classes and a child of the same
// class, so that cutting or reusing the stream touches many kinds of record and not just a row of
// nulls.
sample::Sample Full() {
    sample::Sample s;
    s.Name = "n";
    s.Tags = std::vector<std::string>{"t"};
    s.Unique = std::vector<std::string>{"u"};
    s.ByName = std::vector<std::pair<std::string, sample::Leaf>>{{"k", {1, "v"}}};
    s.Child = sample::Leaf{2, "c"};
    s.Mixed = {sample::Leaf{3, "m"}, sample::Flag{true}};
    s.Children = {sample::Sample{}};
    return s;
}

TEST(NrbfUnreadableTest, EveryTruncationIsUnreadable) {
    const auto bytes = sample::SampleRecord().Write(Full());
    // Tries each proper prefix, from no bytes at all to the stream lacking its last byte. The full
    // length is left out because that stream is valid.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // The span covers the first bytes of the same buffer, so the reader is told of a shorter
        // stream while the rest still lies in memory behind it. Nothing but the length marks the
        // cut.
        const auto read = sample::SampleRecord().Read(std::span(bytes.data(), length));
        ASSERT_FALSE(read) << "length " << length;
        EXPECT_EQ(read.Error().code, ErrorCode::Unreadable);
    }
}

TEST(NrbfUnreadableTest, ARootOfAnotherTypeIsUnreadable) {
    // The stream is well formed and its class is one the samples know. What is wrong is the class
    // of the root, and the message has to name the class that was found.
    ExpectUnreadable(sample::SampleRecord().Read(sample::LeafRecord().Write(sample::Leaf{1, "x"})),
                     "root is a Tarnwell.Framework.Common.Leaf");
}

TEST(NrbfUnreadableTest, RandomBytesAreUnreadable) {
    // The seed is fixed and the output of mt19937 is laid down by the C++ standard, so the case
    // number printed on a failure leads back to the same engine output.
    std::mt19937 random(20240611);
    const auto valid = sample::SampleRecord().Write(Full());
    for (int i = 0; i < 500; ++i) {
        // Lengths run from 0 to 599, so short and empty inputs can turn up as well as long ones.
        std::vector<std::uint8_t> bytes(random() % 600);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        // Half of them behind a valid header and library, so the record parser sees them too.
        if (i % 2 == 1)
            bytes.insert(bytes.begin(), valid.begin(), valid.begin() + 100);
        // Random input may break any rule first, so this checks the refusal alone and neither the
        // code nor the message.
        EXPECT_FALSE(sample::SampleRecord().Read(bytes)) << "case " << i;
    }
}

// A one-member record written with one codec and read with another of the same wire shape.
template <class WriteCodec, class ReadCodec>
Result<std::monostate> WriteThenRead(WriteCodec writeCodec, typename WriteCodec::Value value,
                                     ReadCodec readCodec, const char* writtenName = kOne,
                                     const char* writtenLibrary = sample::kLibrary,
                                     const char* writtenMember = "M") {
    // In and Out are separate structs because the two codecs may hold different value types. The
    // name of the C++ member plays no part in the stream: the name given to Member does, which is
    // how a case can write "N" from a field called M.
    struct In {
        typename WriteCodec::Value M;
    };
    struct Out {
        typename ReadCodec::Value M;
    };
    // Takes its class name, library and member name from the arguments, whose defaults equal what
    // the reader below expects. A case therefore overrides just the part it wants to be wrong.
    const NrbfRecord<In> writer(writtenName, writtenLibrary,
                                [&](auto& r) { r.Member(writtenMember, &In::M, writeCodec); });
    // Stays the same for every case but for its codec, so the reader is the fixed side of the
    // comparison.
    const NrbfRecord<Out> reader(kOne, sample::kLibrary, [&](auto& r) { r.Member("M", &Out::M, readCodec); });
    // Write throws on a value its codec refuses, which would end the test before the reader saw
    // anything. Cases with bad values therefore write through a laxer codec: a plain integer for
    // an enumeration, a list for a set, or one of the raw codecs below.
    auto read = reader.Read(writer.Write(In{value}));
    if (!read)
        return read.Error();
    // The value read is dropped, since the cases ask only whether the read failed and why. It also
    // gives results from different codecs one common type, so that they fit in one table.
    return std::monostate{};
}

// Writes a DateTime member's raw 64 bits, as a damaged file could hold them.
struct RawDateTime {
    using Value = std::int64_t;
    static constexpr bool kReference = false;
    // Borrowed from the real date codec so that the member types agree. With a type of its own the
    // read would stop at "member type differs" and never look at the 64 bits.
    NrbfMemberType Type() const { return NrbfDateTime{}.Type(); }
    void Write(std::int64_t value, NrbfWriter& writer) const { writer.WriteInt64(value); }
    // These raw codecs are only used on the writing side, so Read has no value to give and reports
    // failure.
    bool Read(const NrbfValue&, NrbfDecoder&, std::int64_t&) const { return false; }
    void Collect(NrbfSchema&) const {}
};

// Writes a map's wire shape without the writer's checks, repeated keys and all.
struct UncheckedMap {
    using Value = std::vector<std::pair<std::string, std::string>>;
    static constexpr bool kReference = true;
    // A real map codec, used for its type and class description alone. The stream then has the
    // shape the reader expects, and the repeated key is the only thing wrong with it.
    NrbfTextMap<NrbfText> shape{sample::kLibrary, {}};
    NrbfMemberType Type() const { return shape.Type(); }
    void Write(const Value& value, NrbfWriter& writer) const {
        // The id is taken first because it is needed twice: in the reference written now and in
        // the class record written later by the deferred step.
        const auto id = writer.NewId();
        writer.WriteReference(id);
        // The map is captured by address, so the value must outlive the deferred step. In
        // WriteThenRead it does, because the temporary In lasts until the whole read expression
        // has ended.
        writer.Defer([d = shape.description, map = &value, id](NrbfWriter& w) {
            // Keys and values go into two arrays, matched by position: {"k", "1"}, {"k", "2"}
            // becomes the keys "k", "k" and the values "1", "2". Nothing in that layout prevents a
            // repeated key, so the reader has to look for one.
            const auto keys = w.NewId(), values = w.NewId();
            w.BeginClass(*d, id);
            w.WriteReference(keys);
            w.WriteReference(values);
            // Both arrays get the same count, since a difference in length would be a second fault
            // beside the repeated key.
            const auto count = static_cast<std::int32_t>(map->size());
            w.BeginArray(NrbfRecordKind::ArraySingleString, keys, count);
            for (const auto& entry : *map) w.WriteString(entry.first);
            w.BeginArray(NrbfRecordKind::ArraySingleObject, values, count);
            for (const auto& entry : *map) w.WriteString(entry.second);
        });
    }
    bool Read(const NrbfValue&, NrbfDecoder&, Value&) const { return false; }
    void Collect(NrbfSchema&) const {}
};

// Writes text where an object-typed member is expected.
struct TextAsObject {
    using Value = std::string;
    static constexpr bool kReference = true;
    // Declares the member as a plain object, so that the text gets past the comparison of member
    // types and reaches the check on a value that is never stored.
    NrbfMemberType Type() const { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
    void Write(const std::string& value, NrbfWriter& writer) const { writer.WriteString(value); }
    bool Read(const NrbfValue&, NrbfDecoder&, std::string&) const { return false; }
    void Collect(NrbfSchema&) const {}
};

TEST(NrbfUnreadableTest, ForeignOrOutOfRangeContentIsUnreadable) {
    using Map = NrbfTextMap<NrbfText>;
    // The result is computed while the table is being built, so the writing and reading are over
    // before the loop below looks at the first case.
    struct Case {
        const char* name;
        Result<std::monostate> result;
        const char* why;
    };
    // Two date rows build their bits by hand. The kind sits in the top two bits, so 3 shifted left
    // by 62 gives kind 3 with a tick count of 0, while kMaxTicks + 1 leaves those two bits clear
    // and goes wrong in the tick count alone. The enumeration rows step outside the range on
    // either side, with 3 and -1.
    const Case cases[] = {
        {"unknown class", WriteThenRead(NrbfInt32{}, 1, NrbfInt32{}, "Evil.Type"), "unknown class Evil.Type"},
        {"other library", WriteThenRead(NrbfInt32{}, 1, NrbfInt32{}, kOne, "Evil"), "unexpected library"},
        {"other member name", WriteThenRead(NrbfInt32{}, 1, NrbfInt32{}, kOne, sample::kLibrary, "N"),
         "member list of Tarnwell.Framework.Common.One differs"},
        {"other member type", WriteThenRead(NrbfInt32{}, 1, NrbfSingle{}), "member type differs"},
        {"text for a list", WriteThenRead(NrbfText{}, "a", NrbfTextList{}), "member type differs"},
        {"enumeration too large",
         WriteThenRead(NrbfInt32{}, 3, NrbfEnum<sample::Colour>{sample::Colour::Blue}),
         "enumeration value out of range"},
        {"enumeration negative",
         WriteThenRead(NrbfInt32{}, -1, NrbfEnum<sample::Colour>{sample::Colour::Blue}),
         "enumeration value out of range"},
        {"date of a fourth kind", WriteThenRead(RawDateTime{}, std::int64_t(3) << 62, NrbfDateTime{}),
         "date out of range"},
        {"date after year 9999", WriteThenRead(RawDateTime{}, DateTime::kMaxTicks + 1, NrbfDateTime{}),
         "date out of range"},
        {"malformed identifier", WriteThenRead(NrbfText{}, "not-a-guid", NrbfGuid{}), "malformed identifier"},
        {"null where text is required", WriteThenRead(NrbfOptional<NrbfText>{}, std::nullopt, NrbfText{}),
         "expected an object"},
        {"set with a repeated element",
         WriteThenRead(NrbfTextList{}, {"a", "b", "a"}, NrbfTextList{.unique = true}),
         "set holds an element twice"},
        {"map with a repeated key",
         WriteThenRead(UncheckedMap{}, {{"k", "1"}, {"k", "2"}}, Map(sample::kLibrary, {})),
         "set holds an element twice"},
        {"a stored test",
         WriteThenRead(TextAsObject{}, "() => true", NrbfNeverStored<std::function<bool()>>{}),
         "never stored holds a value"},
        {"record of another class",
         WriteThenRead(NrbfOneOf<sample::Flag>(sample::FlagRecord()), sample::Flag{},
                       NrbfOneOf<sample::Leaf>(sample::LeafRecord())),
         "unknown class Tarnwell.Framework.Common.Flag"},
    };
    for (const auto& c : cases) {
        // Ends the whole test at the first case that was accepted, because the lines after it need
        // an error to look at.
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(c.result.Error().code, ErrorCode::Unreadable) << c.name;
        EXPECT_NE(c.result.Error().message.find(c.why), std::string::npos)
            << c.name << ": " << c.result.Error().message;
    }
}

// Graphs no writer of ours makes, built record by record.
struct Node {
    std::int32_t Value = 0;
    // A node owns its successors by value, so a decoded graph can only be a tree. A shared node or
    // a cycle has no representation here, which is why a second reference to one object must be
    // refused.
    std::vector<Node> Next;
};

const NrbfRecord<Node>& NodeRecord() {
    // Built on the first call and shared afterwards. The class is recursive: the record under
    // construction is handed to the codec of its own Next member.
    static const NrbfRecord<Node> record("Tarnwell.Framework.Common.Node", sample::kLibrary, [](auto& r) {
        r.Member("Value", &Node::Value, NrbfInt32{})
            .Member("Next", &Node::Next, NrbfArray<NrbfNested<Node>>{NrbfNested<Node>(r)});
    });
    return record;
}

// Root node 1 whose Next array (object 2) holds the given element ids; extra nodes follow.
std::vector<std::uint8_t> Graph(const std::vector<std::int32_t>& elements,
                                const std::vector<std::int32_t>& extraNodes,
                                std::vector<std::uint8_t> beforeEnd = {}) {
    NrbfWriter w;
    const auto& description = NodeRecord().Description();
    // The ids are taken in this order so that the root becomes 1 and its array 2. The cases rely
    // on it: passing 1 as an element makes the root its own child.
    w.BeginClass(description, w.NewId());
    w.WriteInt32(0);
    const auto arrayId = w.NewId();
    w.WriteReference(arrayId);
    w.BeginArray(NrbfRecordKind::ArraySingleObject, arrayId, static_cast<std::int32_t>(elements.size()));
    for (auto id : elements) w.WriteReference(id);
    for (auto id : extraNodes) {
        w.BeginClass(description, id);
        w.WriteInt32(id);
        // Each extra node gets an empty list of its own, numbered 1000 above the node: node 10
        // owns object 1010. That keeps list ids clear of the small ids used for nodes. Naming a
        // node twice also repeats its list.
        w.WriteReference(id + 1000);
        w.BeginArray(NrbfRecordKind::ArraySingleObject, id + 1000, 0);
    }
    auto bytes = w.Finish();
    // The last byte of a finished stream is the message end record, so inserting one place before
    // the end puts the extra bytes where the reader still expects records.
    bytes.insert(bytes.end() - 1, beforeEnd.begin(), beforeEnd.end());
    return bytes;
}

TEST(NrbfUnreadableTest, HostileGraphsAreUnreadable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    // Forty nodes, each the only element of its parent's list, written without the writer's
    // depth check.
    NrbfWriter chain;
    // The only id taken from the writer. The others are counted on by hand: with first at 1 the
    // nodes are 1, 3, up to 79 and their lists 2, 4, up to 80.
    const std::int32_t first = chain.NewId();
    for (std::int32_t id = first; id < first + 80; id += 2) {
        chain.BeginClass(NodeRecord().Description(), id);
        chain.WriteInt32(id);
        chain.WriteReference(id + 1);
        // The count has to agree with the reference written below. For node 77 the next id, 79, is
        // under the limit of 81, so its list holds one element; for node 79 the next would be 81,
        // so its list is empty and the chain ends.
        chain.BeginArray(NrbfRecordKind::ArraySingleObject, id + 1, id + 2 < first + 80 ? 1 : 0);
        if (id + 2 < first + 80)
            chain.WriteReference(id + 2);
    }
    auto trailing = Graph({}, {});
    // Comes after the message end record, unlike the extra bytes given to Graph, which land before
    // it.
    trailing.push_back(0);
    // Node 11 borrows its member list from node 10, which borrowed it from the root.
    const std::vector<std::uint8_t> borrowsABorrower = {
        1,  11,   0, 0, 0, 10, 0, 0, 0,  // class 11 with the members of 10
        11, 0,    0, 0,                  // Value
        9,  0xF3, 3, 0, 0,               // Next: object 1011
        16, 0xF3, 3, 0, 0, 0,  0, 0, 0,  // an empty list
    };
    auto oversized = Graph({}, {});
    // Adds as many zero bytes as the cap allows in total, so the graph around them takes the
    // stream past it. The expected message shows that the size is judged before the zeros are
    // parsed as records.
    oversized.insert(oversized.end() - 1, kNrbfMaxStreamBytes, 0);
    // The graph rows differ in which ids are referenced and which are defined. Id 99 is referenced
    // but never defined, 10 in the stray row is defined but never referenced, and 10 in the shared
    // row is defined once and referenced twice.
    const Case cases[] = {
        {"cycle through the root", Graph({1}, {}), "object referenced twice"},
        {"shared node", Graph({10, 10}, {10}), "object referenced twice"},
        {"undefined node", Graph({99}, {}), "reference to an undefined object"},
        {"stray node", Graph({}, {10}), "objects not reached from the root"},
        {"duplicate id", Graph({10}, {10, 10}), "object id defined twice"},
        {"unknown record kind", Graph({}, {}, {7}), "unexpected record kind 7"},
        {"bytes after message end", trailing, "bytes after message end"},
        {"nesting too deep", chain.Finish(), "nesting too deep"},
        {"class borrowing from a borrower", Graph({10, 11}, {10}, borrowsABorrower),
         "class id names no class"},
        {"stream beyond the size cap", oversized, "stream too large"},
    };
    for (const auto& c : cases) {
        const auto read = NodeRecord().Read(c.bytes);
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.Error().code, ErrorCode::Unreadable) << c.name;
        EXPECT_NE(read.Error().message.find(c.why), std::string::npos)
            << c.name << ": " << read.Error().message;
    }
    // A shallower chain of the same shape reads.
    Node shallow;
    // Each pass copies the chain so far into the list of a new node, so ten passes over one
    // starting node give eleven levels. That this reads shows the forty-node chain was refused for
    // its depth and not for its shape.
    for (int i = 0; i < 10; ++i) shallow = Node{i, {shallow}};
    EXPECT_TRUE(NodeRecord().Read(NodeRecord().Write(shallow)));
}

TEST(NrbfUnreadableTest, TextThatIsNotUtf8IsUnreadable) {
    // The four texts fail in different ways: a byte that UTF-8 never uses, a slash spelled in two
    // bytes instead of one, an encoded surrogate, and a lead byte at the end of the text with
    // nothing after it.
    for (const std::string text : {"\xFF", "\xC0\xAF", "\xED\xA0\x80", "caf\xC3"}) {
        NrbfWriter w;
        w.BeginClass(sample::LeafRecord().Description(), w.NewId());
        w.WriteInt32(1);
        w.WriteString(text);  // refused by the writer, written all the same
        // Finish still hands over the bytes after the bad text, so the stream reaches the reader
        // and has to be caught there.
        const auto read = sample::LeafRecord().Read(w.Finish());
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Error().message, "text is not valid UTF-8");
    }
}

// A list of large records whose claimed length is all nulls: one byte in the file for every
// record the reader would have to make room for.
struct Fat {
    // With Value this makes 4100 bytes for each record in memory. Padding is not named in the
    // record description below, so it adds nothing to the file.
    std::array<std::int32_t, 1024> Padding{};
    std::int32_t Value = 0;
};

TEST(NrbfUnreadableTest, AClaimedCountIsRefusedBeforeMemoryIsTakenForIt) {
    struct Holder {
        std::vector<Fat> Items;
    };
    static const NrbfRecord<Fat> fat("Tarnwell.Framework.Common.Fat", sample::kLibrary,
                                     [](auto& r) { r.Member("Value", &Fat::Value, NrbfInt32{}); });
    const NrbfRecord<Holder> holder(kOne, sample::kLibrary, [](auto& r) {
        r.Member("Items", &Holder::Items, NrbfArray<NrbfNested<Fat>>{NrbfNested<Fat>(fat)});
    });
    NrbfWriter w;
    w.BeginClass(holder.Description(), w.NewId());
    // The id is set by hand and must be the one given to BeginArray below. NewId has already
    // handed out 1 for the holder.
    w.WriteReference(2);
    constexpr std::int32_t kCount = 100'000;  // 100 KB of file, 400 MB of records
    w.BeginArray(NrbfRecordKind::ArraySingleObject, 2, kCount);
    for (std::int32_t i = 0; i < kCount; ++i) w.WriteNull();
    const auto read = holder.Read(w.Finish());
    ASSERT_FALSE(read);
    // The nulls really are present, so the count agrees with the bytes and passes the length
    // check. What is refused is the memory the decoded records would need.
    EXPECT_EQ(read.Error().message, "too large to decode");

    // A count beyond the bytes left in the file is refused before any room is made for it.
    NrbfWriter lying;
    lying.BeginClass(holder.Description(), lying.NewId());
    lying.WriteReference(2);
    // Claims a million elements and supplies three. An element takes at least one byte, so a count
    // larger than the bytes left can be refused without reading a single element.
    lying.BeginArray(NrbfRecordKind::ArraySingleObject, 2, 1'000'000);
    for (int i = 0; i < 3; ++i) lying.WriteNull();
    const auto refused = holder.Read(lying.Finish());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().message, "array length out of range");
}

// Here the root stands outside the loop, unlike in the case where it is its own child. Watching
// for references back to the root would not be enough to stop this one.
TEST(NrbfUnreadableTest, ACycleBelowTheRootIsUnreadable) {
    // Root -> [10]; node 10 -> array 20 -> [10]: node 10 is reached twice.
    NrbfWriter w;
    const auto& description = NodeRecord().Description();
    w.BeginClass(description, w.NewId());
    w.WriteInt32(0);
    w.WriteReference(2);
    w.BeginArray(NrbfRecordKind::ArraySingleObject, 2, 1);
    w.WriteReference(10);
    w.BeginClass(description, 10);
    w.WriteInt32(10);
    w.WriteReference(20);
    w.BeginArray(NrbfRecordKind::ArraySingleObject, 20, 1);
    // The second reference to node 10, written inside that node's own list. A reader that simply
    // followed it would never come to an end.
    w.WriteReference(10);
    const auto read = NodeRecord().Read(w.Finish());
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().message, "object referenced twice");
}

}  // namespace
