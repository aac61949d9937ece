// The popup list: a tap on its box unfolds one row per item over what lies around it, a tap
// on a row chooses that item, a second tap on the box folds it up without a choice, and only
// one list is unfolded at a time.
#include <engine/Runtime.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace engine;

namespace {

class PopupListTest : public testsupport::RuntimeTest {
protected:
    UIPopupList* Make(const char* name, std::vector<std::string> items) {
        GameObject* box = GameObject::Create(name);
        box->AddComponent<BoxCollider>()->size = {200, 40, 0};
        auto* list = box->AddComponent<UIPopupList>();
        list->items = std::move(items);
        list->textLabel = GameObject::Create("Label", box->transform())->AddComponent<UILabel>();
        return list;
    }
    static GameObject* Row(UIPopupList* list, int n) {
        return GameObject::Find(list->gameObject()->name() + "/PopupRows/Row" + std::to_string(n));
    }
};

TEST_F(PopupListTest, ARowChoosesItsItemAndASecondTapFoldsWithoutAChoice) {
    UIPopupList* list = Make("Kind", {"Bug report", "[FF0000]Other"});
    Frames(1);
    EXPECT_FALSE(UIPopupList::isOpen());
    list->gameObject()->SendMessage("OnClick");
    EXPECT_TRUE(UIPopupList::isOpen());
    GameObject* second = Row(list, 2);
    ASSERT_NE(second, nullptr);
    // The rows lie below the box, each as wide as it; item texts are shown as they are.
    EXPECT_FLOAT_EQ(second->transform()->localPosition().y, -20 - 40 * 1.5f);
    EXPECT_EQ(second->GetComponent<UISprite>()->width, 200);
    EXPECT_FALSE(second->GetComponentInChildren<UILabel>()->supportEncoding);
    second->SendMessage("OnClick");
    EXPECT_EQ(list->value, "[FF0000]Other");
    EXPECT_EQ(list->textLabel->text, "[FF0000]Other");
    EXPECT_FALSE(UIPopupList::isOpen());
    Frames(1);
    EXPECT_EQ(Row(list, 1), nullptr);

    list->gameObject()->SendMessage("OnClick");
    list->gameObject()->SendMessage("OnClick");
    EXPECT_FALSE(UIPopupList::isOpen());
    EXPECT_EQ(list->value, "[FF0000]Other");
}

TEST_F(PopupListTest, OneListAtATimeAndNoneWithoutItemsOrOnceHidden) {
    UIPopupList* a = Make("A", {"1", "2"});
    UIPopupList* b = Make("B", {"3"});
    UIPopupList* empty = Make("C", {});
    Frames(1);
    a->Show();
    b->Show();
    EXPECT_FALSE(a->shown());
    EXPECT_TRUE(b->shown());
    empty->Show();
    EXPECT_FALSE(empty->shown());
    EXPECT_TRUE(UIPopupList::isOpen());
    b->gameObject()->SetActive(false);  // the dialog around it closed
    EXPECT_FALSE(UIPopupList::isOpen());
}

}  // namespace
