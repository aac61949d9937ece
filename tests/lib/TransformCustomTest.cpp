// Per-axis setters and adders of transforms.
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/Vell/TransformCustom.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using TC = Vell::TransformCustom;

namespace {

// Checks helpers that set or add to one axis, or all three, of a transform's position, scale or
// angles. A table runs the same eight operations over five quantities on root objects, and a
// second fixture repeats selected ones under a moved, scaled and turned parent, where world and
// local values differ. Results are read twice: through the transform's own getter and from the
// shared TC::vector3, which holds the whole vector last written. Comparisons that may carry
// rounding accept a distance below 0.001.
bool Near(Vector3 a, Vector3 b) {
    return (a - b).magnitude() < 1e-3f;
}

class TransformCustomTest : public testsupport::RuntimeTest {};

// One quantity with its eight operations, run on a root object whose quantity starts at
// (10, 20, 30): set all to (1, 2, 3), set one axis to 5, add (1, 2, 3), add 5 to one axis.
struct Quantity {
    // Used in failure messages alone.
    const char* name;
    std::function<Vector3(const Transform*)> get;
    std::function<void(Transform*, Vector3)> init;
    // The operations are held as plain function pointers, so the field types also fix the
    // signature of each one. The two fields above are std::function because the table fills them
    // with lambdas around member functions.
    void (*setAll)(Transform*, float, float, float);
    void (*setX)(Transform*, float);
    void (*setY)(Transform*, float);
    void (*setZ)(Transform*, float);
    void (*addAll)(Transform*, float, float, float);
    void (*addX)(Transform*, float);
    void (*addY)(Transform*, float);
    void (*addZ)(Transform*, float);
};

TEST_F(TransformCustomTest, EveryOperationOfEveryQuantity) {
    // A root object has no parent to convert through, so world and local values agree and the same
    // expected numbers serve both forms.
    const Quantity quantities[] = {
        {"position", [](const Transform* t) { return t->position(); },
         [](Transform* t, Vector3 v) { t->SetPosition(v); }, TC::SetPosition, TC::SetPositionX,
         TC::SetPositionY, TC::SetPositionZ, TC::AddPosition, TC::AddPositionX, TC::AddPositionY,
         TC::AddPositionZ},
        {"local position", [](const Transform* t) { return t->localPosition(); },
         [](Transform* t, Vector3 v) { t->SetLocalPosition(v); }, TC::SetLocalPosition,
         TC::SetLocalPositionX, TC::SetLocalPositionY, TC::SetLocalPositionZ, TC::AddLocalPosition,
         TC::AddLocalPositionX, TC::AddLocalPositionY, TC::AddLocalPositionZ},
        {"local scale", [](const Transform* t) { return t->localScale(); },
         [](Transform* t, Vector3 v) { t->SetLocalScale(v); }, TC::SetLocalScale,
         TC::SetLocalScaleX, TC::SetLocalScaleY, TC::SetLocalScaleZ, TC::AddLocalScale,
         TC::AddLocalScaleX, TC::AddLocalScaleY, TC::AddLocalScaleZ},
        {"euler angles", [](const Transform* t) { return t->eulerAngles(); },
         [](Transform* t, Vector3 v) { t->SetEulerAngles(v); }, TC::SetEulerAngles,
         TC::SetEulerAnglesX, TC::SetEulerAnglesY, TC::SetEulerAnglesZ, TC::AddEulerAngles,
         TC::AddEulerAnglesX, TC::AddEulerAnglesY, TC::AddEulerAnglesZ},
        {"local euler angles", [](const Transform* t) { return t->localEulerAngles(); },
         [](Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); }, TC::SetLocalEulerAngles,
         TC::SetLocalEulerAnglesX, TC::SetLocalEulerAnglesY, TC::SetLocalEulerAnglesZ,
         TC::AddLocalEulerAngles, TC::AddLocalEulerAnglesX, TC::AddLocalEulerAnglesY,
         TC::AddLocalEulerAnglesZ},
    };
    // Five quantities times eight operations make forty runs of the same checks.
    for (const auto& q : quantities) {
        struct Op {
            const char* what;
            std::function<void(Transform*)> run;
            Vector3 want;
        };
        // The lambdas hold q by reference, which is valid because the list is rebuilt and used up
        // within one round of the loop. Setting replaces a component (x from 10 to 5), while
        // adding sums it (10 + 5 = 15) and leaves the other two alone.
        const std::vector<Op> ops = {
            {"set all", [&](Transform* t) { q.setAll(t, 1, 2, 3); }, {1, 2, 3}},
            {"set x", [&](Transform* t) { q.setX(t, 5); }, {5, 20, 30}},
            {"set y", [&](Transform* t) { q.setY(t, 5); }, {10, 5, 30}},
            {"set z", [&](Transform* t) { q.setZ(t, 5); }, {10, 20, 5}},
            {"add all", [&](Transform* t) { q.addAll(t, 1, 2, 3); }, {11, 22, 33}},
            {"add x", [&](Transform* t) { q.addX(t, 5); }, {15, 20, 30}},
            {"add y", [&](Transform* t) { q.addY(t, 5); }, {10, 25, 30}},
            {"add z", [&](Transform* t) { q.addZ(t, 5); }, {10, 20, 35}},
        };
        for (const auto& op : ops) {
            // All runs share the two checks below, so a failure needs this trace to tell which
            // quantity and operation it belongs to.
            SCOPED_TRACE(std::string(q.name) + ": " + op.what);
            // A new object for each operation, so no result becomes the start of the next one.
            Transform* t = GameObject::Create("t")->transform();
            // The start value goes in through the transform's own setter, not through the helpers
            // under test.
            q.init(t, {10, 20, 30});
            op.run(t);
            // Angles may pass through a rotation and back, hence the tolerance. The largest
            // expected angle is 35 degrees, far from where a rotation would come back as a
            // different but equal triple.
            EXPECT_TRUE(Near(q.get(t), op.want)) << q.get(t).ToString();
            // The shared vector includes the axes that were not touched. The next helper call
            // overwrites it, so it is read straight after the operation.
            EXPECT_TRUE(Near(TC::vector3, op.want)) << TC::vector3.ToString();
        }
    }
}

// A child under a parent at (100, 0, 0), scaled by 2 and turned by (10, 20, 30).
class TransformUnderParentTest : public TransformCustomTest {
protected:
    void SetUp() override {
        parent = GameObject::Create("parent")->transform();
        parent->SetLocalPosition({100, 0, 0});
        parent->SetLocalScale({2, 2, 2});
        // With a turn about three axes, one world axis depends on all three local ones. A world
        // setter that merely wrote the matching local component would fail below.
        parent->SetLocalEulerAngles({10, 20, 30});
        child = GameObject::Create("child", parent)->transform();
        // Set after the child is attached, so the numbers are in the parent's space.
        child->SetLocalPosition({1, 2, 3});
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformUnderParentTest, WorldAxisSetterChangesOnlyThatWorldAxis) {
    // Taken before the change, since the expected x and z have to be the old world values.
    const Vector3 before = child->position();
    TC::SetPositionY(child, 5);
    EXPECT_TRUE(Near(child->position(), {before.x, 5, before.z}));
    // For a world setter the shared vector holds world values, not the local ones they convert to.
    EXPECT_TRUE(Near(TC::vector3, {before.x, 5, before.z}));
}

TEST_F(TransformUnderParentTest, LocalAxisSetterChangesOnlyThatLocalAxis) {
    TC::SetLocalPositionY(child, 5);
    // Compared exactly: a local value is not converted through the parent, so no rounding comes
    // in.
    EXPECT_EQ(child->localPosition(), (Vector3{1, 5, 3}));
}

TEST_F(TransformUnderParentTest, WorldAngleSetterKeepsTheOtherWorldAngles) {
    // World angles here already mix the turns of parent and child, so the two that must stay are
    // recorded first.
    const Vector3 before = child->eulerAngles();
    TC::SetEulerAnglesZ(child, 90);
    const Vector3 after = child->eulerAngles();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.z, 90, 1e-3f);
    EXPECT_FALSE(Near(child->localEulerAngles(), {0, 0, 90}));  // the parent's turn is undone
}

TEST_F(TransformUnderParentTest, LocalScaleAdderOnOneAxis) {
    child->SetLocalScale({1, 2, 3});
    TC::AddLocalScaleX(child, 1);
    // The parent's scale of 2 takes no part: x is 1 + 1 = 2, and the whole numbers allow an exact
    // comparison.
    EXPECT_EQ(child->localScale(), (Vector3{2, 2, 3}));
    EXPECT_EQ(TC::vector3, (Vector3{2, 2, 3}));
}

}  // namespace
