#include "framework/Seam.h"

#include <gtest/gtest.h>

namespace {

class IAnswer {
public:
    virtual ~IAnswer() = default;
    virtual int Value() const = 0;
};

class Neutral final : public IAnswer {
public:
    int Value() const override { return 0; }
};

class Installed final : public IAnswer {
public:
    explicit Installed(int value) : value_(value) {}
    int Value() const override { return value_; }

private:
    int value_;
};

TEST(SeamTest, AnswersNeutrallyUntilInstalledAndAgainAfterNull) {
    tessavel::Seam<IAnswer, Neutral> seam;
    EXPECT_FALSE(seam.installed());
    EXPECT_EQ(seam->Value(), 0);
    EXPECT_EQ(&seam.get(), &seam.neutral());

    Installed first(7), second(9);
    seam.Install(&first);
    EXPECT_TRUE(seam.installed());
    EXPECT_EQ(seam->Value(), 7);
    seam.Install(&second);
    EXPECT_EQ(seam.get().Value(), 9) << "a later installation replaces the earlier one";

    seam.Install(nullptr);
    EXPECT_FALSE(seam.installed());
    EXPECT_EQ(seam->Value(), 0);
}

}  // namespace
