#include "controls/DisplayTestSupport.h"
#include "controls/GR_Graph_Master.h"

using namespace DisplayTest;

namespace
{
/** The transfer curve over a graph holder placed as the editor places it at
    scale 1 (655 x 282), at rest at the processor's current values. */
struct Curve
{
    Curve (QN_Plugin_Template& p, float floorDb = -30.0f, double thresholdDb = -15.0, double ratio = 4.0,
           double knee = 0.0)
        : processor (p)
    {
        p.Threshold_dB = thresholdDb;
        p.Ratio_Value = ratio;
        p.Knee_Amount = knee;
        QN_Plugin_Template::Meter_Scale_Change = floorDb;
        holder = std::make_unique<GR_Graph_Master> (p);
        holder->setBounds (0, 0, 655, 282);
        view().setBounds (holder->getLocalBounds());
        holder->Set_Mater_Scale (floorDb);
    }

    VuduCurve& view() { return *holder->Vudu_View; }

    /** Runs the easing to its end, as the 16 ms timer would; the ticks it took. */
    int settle (int limit = 100)
    {
        int ticks = 0;
        while (view().isTimerRunning() && ticks < limit)
        {
            view().timerCallback();
            ++ticks;
        }
        return ticks;
    }

    /** Where the knee point of the curve drawing lies in the display. */
    juce::Point<double> kneePoint()
    {
        auto& child = *view().Curve_Child;
        return { child.getX() + child.getWidth() * child.Knee_Pos, child.getY() + child.getHeight() * (1.0 - child.Knee_Pos) };
    }

    QN_Plugin_Template& processor;
    std::unique_ptr<GR_Graph_Master> holder;
};
} // namespace

TEST (TransferCurve, KneePointSitsOnTheDiagonalAtTheThreshold)
{
    PreparedProcessor proc;
    struct Case { float floorDb; double thresholdDb; double t; };
    const Case cases[] = {
        { -30.0f, -15.0, 0.5 },
        { -60.0f, -15.0, 0.75 },
        { -30.0f, -30.0, 0.0001 }, // at or below the floor: bottom-left corner
        { -30.0f, -45.0, 0.0001 },
        { -30.0f, 0.0, 0.999 },    // 0 dB: near the top-right corner
        { -10.0f, -5.0, 0.5 },
    };
    for (const auto& c : cases)
    {
        Curve curve (*proc, c.floorDb, c.thresholdDb, 3.0, 50.0);
        auto& view = curve.view();
        EXPECT_NEAR (view.Target_X, 655.0 * c.t - 655.0, 0.01) << c.floorDb << ", " << c.thresholdDb;
        EXPECT_NEAR (view.Target_Y, -282.0 * c.t, 0.01) << c.floorDb << ", " << c.thresholdDb;
        EXPECT_EQ (view.Target_Ratio, 3.0);
        EXPECT_EQ (view.Target_Knee, 0.25);

        // At rest the drawing is where the targets say, twice the display's size.
        const auto knee = curve.kneePoint();
        EXPECT_NEAR (knee.x, 655.0 * c.t, 1.0);
        EXPECT_NEAR (knee.y, 282.0 * (1.0 - c.t), 1.0);
        EXPECT_EQ (view.Curve_Child->getWidth(), 1310);
        EXPECT_EQ (view.Curve_Child->getHeight(), 564);
    }
}

TEST (TransferCurve, EasesToANewThresholdAndRests)
{
    PreparedProcessor proc;
    Curve curve (*proc, -30.0f, -40.0);
    auto& view = curve.view();

    // The whole width: about log2 (655 / 0.5) halvings.
    proc->Threshold_dB = 0.0;
    proc->Ratio_Value = 20.0;
    proc->Knee_Amount = 100.0;
    proc->Curve_Param_Changed = true;
    paintImage (*curve.holder);
    EXPECT_TRUE (view.isTimerRunning());

    view.timerCallback();
    EXPECT_FALSE (proc->Curve_Param_Changed.load()) << "the first tick takes the change";
    EXPECT_NEAR (view.Cur_X, (-655.0 + (655.0 * 0.999 - 655.0)) / 2.0, 1.0) << "half way";

    const auto ticks = curve.settle();
    EXPECT_LE (ticks, 12);
    EXPECT_FALSE (view.isTimerRunning());
    EXPECT_NEAR (curve.kneePoint().x, 655.0 * 0.999, 1.0);
    EXPECT_NEAR (view.Curve_Child->Draw_Ratio, 20.0, 0.01);
    EXPECT_NEAR (view.Curve_Child->Draw_Knee, 0.5, 0.01);
}

TEST (TransferCurve, AChangeOnTheSettlingTickKeepsTheEasingGoing)
{
    PreparedProcessor proc;
    Curve curve (*proc);
    auto& view = curve.view();

    proc->Threshold_dB = -14.0;
    proc->Curve_Param_Changed = true;
    view.pollFlags();

    // Tick until the next tick would settle, then let a new change arrive.
    int guard = 0;
    while (! (std::abs (view.Target_X - view.Cur_X) * 0.5 < 0.5 && std::abs (view.Target_Y - view.Cur_Y) * 0.5 < 0.5)
           && guard++ < 20)
        view.timerCallback();
    ASSERT_TRUE (view.isTimerRunning());

    proc->Threshold_dB = -3.0;
    proc->Curve_Param_Changed = true;
    view.timerCallback();
    EXPECT_TRUE (view.isTimerRunning());

    curve.settle();
    EXPECT_NEAR (curve.kneePoint().x, 655.0 * 0.9, 1.0) << "the curve reached the newest threshold";
}

TEST (TransferCurve, FloorChangeMovesTheCurve)
{
    PreparedProcessor proc;
    Curve curve (*proc, -30.0f, -15.0);
    EXPECT_NEAR (curve.kneePoint().x, 655.0 * 0.5, 1.0);

    curve.holder->Set_Mater_Scale (-60.0);
    EXPECT_TRUE (curve.view().isTimerRunning());
    curve.settle();
    EXPECT_NEAR (curve.kneePoint().x, 655.0 * 0.75, 1.0);

    // The same floor again: nothing to move.
    curve.holder->Set_Mater_Scale (-60.0);
    EXPECT_FALSE (curve.view().isTimerRunning());
}

TEST (TransferCurve, OverlayKeepsTheFlagsForLater)
{
    PreparedProcessor proc;
    Curve curve (*proc, -30.0f, -15.0);
    auto& view = curve.view();

    proc->Threshold_dB = -6.0;
    proc->Curve_Param_Changed = true;
    view.pollFlags();
    proc->Overlay_Open = true;
    proc->Threshold_dB = -3.0; // arrives while a panel covers the graph
    curve.settle();
    EXPECT_NEAR (curve.kneePoint().x, 655.0 * 0.8, 1.0) << "eased to the targets it had";
    EXPECT_TRUE (proc->Curve_Param_Changed.load());

    proc->Overlay_Open = false;
    view.pollFlags();
    curve.settle();
    EXPECT_FALSE (proc->Curve_Param_Changed.load());
    EXPECT_NEAR (curve.kneePoint().x, 655.0 * 0.9, 1.0);
}

TEST (TransferCurve, ExternalChangesClearThePendingFlags)
{
    PreparedProcessor proc;
    Curve curve (*proc);
    proc->Curve_Param_Pending[0] = true;
    proc->Curve_Param_Pending[2] = true;
    curve.view().pollFlags();
    EXPECT_TRUE (proc->Curve_Param_Pending[0].load()) << "only an outside change clears them";

    proc->Curve_Param_External = true;
    curve.view().pollFlags();
    for (auto& pending : proc->Curve_Param_Pending)
        EXPECT_FALSE (pending.load());
    EXPECT_FALSE (proc->Curve_Param_External.load());
}

TEST (TransferCurve, CurvePoints)
{
    PreparedProcessor proc;
    Curve_Calc calc (*proc);
    calc.setBounds (0, 0, 1000, 600);
    const juce::Point<double> start { 0.0, 600.0 }, knee { 500.0, 300.0 };

    struct Case { double ratio; double knee; double endY; };
    const Case cases[] = {
        { 1.0, 0.0, 0.0 },                // the diagonal goes on
        { 4.0, 0.0, 300.0 - 300.0 / 4 },  // rises a quarter as steeply above the knee
        { 20.0, 0.5, 300.0 - 300.0 / 20 },
        { 2.0, 0.25, 300.0 - 300.0 / 2 },
    };
    for (const auto& c : cases)
    {
        calc.Draw_Ratio = c.ratio;
        calc.Draw_Knee = c.knee;
        calc.buildPaths();
        EXPECT_EQ (calc.Q0, start);
        EXPECT_EQ (calc.Q2, knee);
        EXPECT_NEAR (calc.Q4.x, 1000.0, 1e-9);
        EXPECT_NEAR (calc.Q4.y, c.endY, 1e-9) << c.ratio;

        // The soft knee's controls on the two lines: 90 % of k back towards
        // the start, k of the way on to the end.
        const auto q1 = knee + (start - knee) * (0.9 * c.knee);
        const auto q3 = knee + (calc.Q4 - knee) * c.knee;
        EXPECT_NEAR (calc.Q1.getDistanceFrom (q1), 0.0, 1e-9) << c.ratio << ", " << c.knee;
        EXPECT_NEAR (calc.Q3.getDistanceFrom (q3), 0.0, 1e-9) << c.ratio << ", " << c.knee;
    }

    // A ratio of 0 keeps the last usable one.
    calc.Draw_Ratio = 0.0;
    calc.buildPaths();
    EXPECT_NEAR (calc.Q4.y, 150.0, 1e-9);
}

TEST (TransferCurve, RatioOneDrawsTheDiagonal)
{
    PreparedProcessor proc;
    Curve_Calc calc (*proc);
    calc.setBounds (0, 0, 400, 400);
    calc.Draw_Ratio = 1.0;
    calc.Draw_Knee = 0.0;
    const auto image = paintImage (calc);

    // Shaded below and right of the line, clear above it (away from the dashed guides).
    for (const auto x : { 40, 120, 280, 360 })
    {
        const auto lineY = 400 - x;
        EXPECT_GT (image.getPixelAt (x, lineY).getAlpha(), 0) << x;
        EXPECT_EQ (image.getPixelAt (x, lineY - 6).getAlpha(), 0) << x;
        EXPECT_GT (image.getPixelAt (x, lineY + 6).getAlpha(), 0) << x;
    }
}

TEST (TransferCurve, BrightnessRedrawsTheCurve)
{
    PreparedProcessor proc;
    Curve curve (*proc);
    auto& child = *curve.view().Curve_Child;

    // Even the brightest setting gives valid colours.
    QN_Plugin_Template::Def_Bri_VuduC = 4.0;
    proc->Curve_Redraw = true;
    paintImage (*curve.holder);
    EXPECT_TRUE (curve.view().isTimerRunning());
    curve.settle();
    EXPECT_FALSE (proc->Curve_Redraw.load());
    EXPECT_EQ (child.Col_Curve.getAlpha(), 255);
    EXPECT_EQ (child.Col_Fill_A.getAlpha(), juce::roundToInt (255 * 0.08 * 4.8));

    QN_Plugin_Template::Def_Bri_VuduC = 0.0;
    proc->Curve_Redraw = true;
    paintImage (*curve.holder);
    curve.settle();
    const auto dark = paintImage (child);
    int drawn = 0;
    for (int y = 0; y < dark.getHeight(); y += 7)
        for (int x = 0; x < dark.getWidth(); x += 7)
            drawn += dark.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_EQ (drawn, 0);
}
