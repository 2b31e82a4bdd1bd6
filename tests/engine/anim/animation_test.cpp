/*
 * Drives an Animation component through play, fades and stops, and checks which clips run, their
 * weights, the time they are sampled at and the resulting pose. Most tests call advance by hand,
 * so expected values follow directly from the seconds passed in. Where game time, slow motion or
 * the enabled flag matters, a FixedStepRunner steps the whole engine instead. The worked numbers
 * rest on the three clip lengths the fixture sets up before the test body runs.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using engine::Engine;
using engine::anim::Animation;
using engine::anim::WrapMode;

namespace {

struct AnimationFixture : testing::Test {
    Engine engine;
    // Must come after engine: members are initialised in the order they are declared, and this
    // reference is obtained from engine.
    Animation& anim = engine.createObject("model").addComponent<Animation>();

    void SetUp() override {
        anim.addClip("idle", 2.0f, WrapMode::Loop);
        anim.addClip("walk", 1.0f, WrapMode::Loop);
        anim.addClip("shoot", 0.5f, WrapMode::Once);
    }
    float weight(const char* name) const { return anim.state(name)->weight(); }
};

}  // namespace

TEST_F(AnimationFixture, cross_fade_moves_both_weights_linearly_and_stops_the_old_clip) {
    anim.play("idle");
    anim.crossFade("walk", 0.5f);
    struct Row {
        float at;
        float idle;
        float walk;
        bool idlePlaying;
    };
    // Times are absolute seconds since the fade began. At 0.1 s of 0.5 s a fifth is done, so idle
    // has dropped to 0.8 and walk has risen to 0.2. The last row lies beyond the end, where the
    // weights must stay put.
    const Row rows[] = {{0.1f, 0.8f, 0.2f, true},
                        {0.25f, 0.5f, 0.5f, true},
                        {0.4f, 0.2f, 0.8f, true},
                        {0.5f, 0.0f, 1.0f, false},
                        {0.8f, 0.0f, 1.0f, false}};
    float now = 0.0f;
    for (const Row& row : rows) {
        anim.advance(row.at - now);
        now = row.at;
        EXPECT_NEAR(weight("idle"), row.idle, 1e-4f) << "at " << row.at;
        EXPECT_NEAR(weight("walk"), row.walk, 1e-4f) << "at " << row.at;
        EXPECT_EQ(anim.isPlaying("idle"), row.idlePlaying) << "at " << row.at;
    }
    EXPECT_FLOAT_EQ(anim.state("idle")->time(), 0.0f);  // stopping rewinds
    EXPECT_NEAR(anim.state("walk")->time(), 0.8f, 1e-4f);
}

TEST_F(AnimationFixture, cross_fade_from_a_half_faded_clip_starts_from_its_weight) {
    // A fade of zero seconds sets the weight at once. The cross-fade then covers the remaining
    // half: midway it gives 0.5 + 0.5 * 0.5 = 0.75, where a start from zero would give 0.5.
    anim.blend("walk", 0.5f, 0.0f);
    anim.crossFade("walk", 0.5f);
    anim.advance(0.25f);
    EXPECT_NEAR(weight("walk"), 0.75f, 1e-4f);
}

TEST_F(AnimationFixture, play_stops_and_rewinds_every_other_clip_and_keeps_its_own_time) {
    anim.play("idle");
    // blend starts walk as well as weighting it, so walk already stands at 0.3 s when play is
    // called.
    anim.blend("walk", 0.4f, 0.0f);
    anim.advance(0.3f);
    anim.play("walk");
    EXPECT_FALSE(anim.isPlaying("idle"));
    EXPECT_FLOAT_EQ(anim.state("idle")->time(), 0.0f);
    EXPECT_TRUE(anim.isPlaying("walk"));
    EXPECT_FLOAT_EQ(weight("walk"), 1.0f);
    EXPECT_NEAR(anim.state("walk")->time(), 0.3f, 1e-5f);  // already playing: not rewound
}

TEST_F(AnimationFixture, blend_changes_one_weight_and_leaves_the_others) {
    anim.play("idle");
    anim.blend("walk", 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(weight("walk"), 1.0f);
    anim.blend("walk", 0.1f);  // default fade of 0.3 s
    // Half of the fade from 1.0 to 0.1: 1.0 - 0.9 * 0.5 = 0.55. The next step goes past its end
    // and must leave the weight on the target instead of overshooting.
    anim.advance(0.15f);
    EXPECT_NEAR(weight("walk"), 0.55f, 1e-4f);
    anim.advance(0.3f);
    EXPECT_NEAR(weight("walk"), 0.1f, 1e-5f);
    EXPECT_TRUE(anim.isPlaying("idle"));
    EXPECT_FLOAT_EQ(weight("idle"), 1.0f);
}

TEST_F(AnimationFixture, wrap_modes_decide_what_happens_past_the_end) {
    struct Case {
        WrapMode mode;
        float speed;
        float elapsed;
        bool playing;
        float sampleTime;
        float normalizedTime;
    };
    // The clip is 1 s long, so seconds and normalized time share a scale. sampleTime is folded
    // back into the clip while normalizedTime keeps counting: Loop at 3.5 samples 0.5, and
    // PingPong at 1.25 is on its way back at 2 - 1.25 = 0.75. A Once clip that has ended reads
    // zero in both because stopping rewinds it.
    const Case cases[] = {
        {WrapMode::Once, 1.0f, 0.9f, true, 0.9f, 0.9f},
        {WrapMode::Once, 1.0f, 1.25f, false, 0.0f, 0.0f},
        {WrapMode::Once, -1.0f, 0.75f, true, 0.25f, 0.25f},  // from the end backwards
        {WrapMode::Once, -1.0f, 1.25f, false, 0.0f, 0.0f},
        {WrapMode::Loop, 1.0f, 1.25f, true, 0.25f, 1.25f},
        {WrapMode::Loop, 1.0f, 3.5f, true, 0.5f, 3.5f},
        {WrapMode::PingPong, 1.0f, 1.25f, true, 0.75f, 1.25f},
        {WrapMode::PingPong, 1.0f, 2.25f, true, 0.25f, 2.25f},
        {WrapMode::ClampForever, 1.0f, 1.25f, true, 1.0f, 1.25f},
    };
    for (const Case& c : cases) {
        anim.addClip("clip", 1.0f, c.mode);
        auto* state = anim.state("clip");
        state->setSpeed(c.speed);
        if (c.speed < 0.0f) {
            state->setTime(1.0f);
        }
        anim.play("clip");
        // Several steps, so that a state stopping part-way is not moved on afterwards.
        for (int i = 0; i < 5; ++i) {
            anim.advance(c.elapsed / 5.0f);
        }
        const char* mode = engine::anim::wrapModeName(c.mode).data();
        EXPECT_EQ(anim.isPlaying("clip"), c.playing) << mode << " after " << c.elapsed;
        EXPECT_NEAR(state->sampleTime(), c.sampleTime, 1e-4f) << mode << " after " << c.elapsed;
        EXPECT_NEAR(state->normalizedTime(), c.normalizedTime, 1e-4f) << mode << " after " << c.elapsed;
    }
}

TEST_F(AnimationFixture, a_once_clip_plays_for_its_length_in_game_time_and_slower_in_slow_motion) {
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    anim.play("shoot");
    // 0.45 s and then 0.55 s lie on either side of the 0.5 s length, with more than one 1/60 s
    // frame to spare.
    host.runGameSeconds(0.45f);
    EXPECT_TRUE(anim.isPlaying("shoot"));
    EXPECT_TRUE(anim.isPlaying());
    host.runGameSeconds(0.1f);
    EXPECT_FALSE(anim.isPlaying("shoot"));
    EXPECT_FALSE(anim.isPlaying());

    engine::Time::setTimeScale(0.5f);
    anim.play("shoot");
    // At half speed the 0.5 s clip takes 1.0 real second, so it is checked at 0.9 and 1.1.
    host.runRealSeconds(0.9f);
    EXPECT_TRUE(anim.isPlaying("shoot"));
    host.runRealSeconds(0.2f);
    EXPECT_FALSE(anim.isPlaying("shoot"));
    // The scale is set by a static call and not on this engine, so it is put back by hand. A
    // failed EXPECT does not leave the test, so this line is still reached.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(AnimationFixture, a_clip_set_time_jumps_and_the_pose_reports_weights_and_positions) {
    anim.play("walk");
    anim.blend("idle", 0.5f, 0.0f);
    anim.state("walk")->setNormalizedTime(0.25f);
    // 3.0 s in a looping 2 s clip samples at 3.0 - 2.0 = 1.0 s, which is position 0.5.
    anim.state("idle")->setTime(3.0f);
    auto pose = anim.pose();
    ASSERT_EQ(pose.size(), 2u);
    EXPECT_EQ(pose[0].clip, "idle");  // clip order, not play order
    EXPECT_FLOAT_EQ(pose[0].weight, 0.5f);
    EXPECT_FLOAT_EQ(pose[0].sampleTime, 1.0f);
    EXPECT_FLOAT_EQ(pose[0].position, 0.5f);
    EXPECT_EQ(pose[1].clip, "walk");
    EXPECT_FLOAT_EQ(pose[1].position, 0.25f);
}

TEST_F(AnimationFixture, the_model_keeps_the_pose_it_had_when_its_clips_stop) {
    anim.play("shoot");
    anim.advance(0.6f);  // runs out
    ASSERT_FALSE(anim.isPlaying());
    auto ended = anim.pose();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].clip, "shoot");
    EXPECT_FLOAT_EQ(ended[0].position, 1.0f);

    anim.play("walk");
    anim.advance(0.25f);
    anim.stop();
    auto frozen = anim.pose();
    ASSERT_EQ(frozen.size(), 1u);
    EXPECT_EQ(frozen[0].clip, "walk");
    EXPECT_NEAR(frozen[0].sampleTime, 0.25f, 1e-5f);
}

TEST_F(AnimationFixture, the_default_clip_plays_automatically_when_the_player_is_enabled) {
    Animation& other = engine.createObject("rifle").addComponent<Animation>();
    // Disabled while it is set up, so that setEnabled(true) is what starts the default clip.
    other.setEnabled(false);
    other.addClip("Idle", 1.0f, WrapMode::Loop);
    other.addClip("Bolt", 1.0f, WrapMode::Once);
    other.setDefaultClip("Idle");
    other.setEnabled(true);
    EXPECT_TRUE(other.isPlaying("Idle"));
    other.setDefaultClip("Bolt");
    other.stop();
    EXPECT_TRUE(other.play());
    EXPECT_TRUE(other.isPlaying("Bolt"));
    EXPECT_FALSE(other.isPlaying("Idle"));
}

TEST_F(AnimationFixture, an_unknown_clip_is_refused_with_a_warning) {
    engine::LogCapture log;
    anim.play("idle");
    EXPECT_FALSE(anim.crossFade("dance", 0.3f));
    EXPECT_TRUE(log.has(engine::LogLevel::Warning,
                        "Animation clip \"dance\" cannot be cross-faded to on model: it has no such clip"));
    EXPECT_TRUE(anim.isPlaying("idle"));
    EXPECT_EQ(anim.clip("dance"), nullptr);
    EXPECT_FLOAT_EQ(anim.clip("idle")->length, 2.0f);
}

TEST_F(AnimationFixture, a_disabled_player_stands_still) {
    engine::FixedStepRunner host(engine, 0.1f);
    anim.play("walk");
    anim.setEnabled(false);
    host.runFrames(3);
    EXPECT_FLOAT_EQ(anim.state("walk")->time(), 0.0f);
    // No new call to play: the clip was held, not stopped, and goes on from zero for 3 * 0.1 = 0.3
    // s.
    anim.setEnabled(true);
    host.runFrames(3);
    EXPECT_NEAR(anim.state("walk")->time(), 0.3f, 1e-5f);
}
