// The sample narrative save, with every table. The C++ tests build the same record through the
// record's own operations (tests/talemoot/narrative/fixtures/SampleNarrative.cpp), step for
// step in the same order. Equal texts are one instance, as the C++ writer shares them.
using System;
using Talemoot;

static class NarrativeSample
{
    public static readonly DateTime SaveTime = new DateTime(2024, 3, 5, 14, 30, 15, DateTimeKind.Local).AddTicks(1234567);

    public static NarrativeData Full()
    {
        var n = new NarrativeData("farm_one", "0.1.0", SaveTime);
        n.AddToHistory(new DialogueMessageData("npc_mayor", "Mayor", "Welcome to the farm!"));
        n.AddToHistory(new DialogueMessageData("player", "You", "Thanks, Mayor"));
        n.AddToHistory(new DialogueMessageData("npc_mayor", "Mayor", "Welcome to the farm!"));
        n.AddToHistory(new DialogueMessageData("npc_smith", "", ""));
        n.AddToHistory(new DialogueMessageData("", "", "Gr\u00fc\u00dfe aus dem Dorf \u2014 \U0001F411"));
        n.SetTriggerCount("intro", 1);
        n.SetTriggerCount("harvest", 2);
        n.SetTriggerCount("harvest", 3);
        n.StartQuest("q1");
        n.StartQuest("q2");
        n.StartQuest("q3");
        n.CompleteQuest("q1");
        n.FailQuest("q3");
        n.StartQuest("q4");
        n.CancelQuest("q4");
        n.AddQuestProgress("q1", "wood", 2);
        n.AddQuestProgress("q1", "wood", 2);
        n.SetQuestProgress("q2", "fish", -1);
        n.AddQuestProgress("q2", "fish", 3);
        n.SetCustomInt("gates", 2);
        n.SetCustomInt("wells", 1);
        n.DeleteCustomInt("gates");
        n.SetCustomInt("bridges", 7);                 // takes the slot gates left
        n.SetCustomFloat("mood", 0.5f);
        n.SetCustomFloat("speed", -1.25f);
        n.SetCustomString("farm_name", "Sunny Acres");
        n.SetCustomString("dog_name", "Rex");
        n.DeleteCustomString("farm_name");
        n.SetCustomString("cat_name", "Tom");
        n.SetCustomString("motto", "");
        n.SetActorValue("npc_mayor", 5);
        n.SetActorValue("npc_smith", -2);
        n.SetActorValue("npc_mayor", 6);
        return n;
    }

    // The benchmark's record: count history lines, each text its own, a few tables besides.
    public static NarrativeData History(int count)
    {
        var n = new NarrativeData("bench", "0.1.0", SaveTime);
        string[] ids = { "npc_mayor", "npc_smith", "player" };
        string[] titles = { "Mayor", "Smith", "You" };
        for (int i = 0; i < count; i++)
            n.AddToHistory(new DialogueMessageData(ids[i % 3], titles[i % 3], "Line " + i.ToString("00000") + " of the story so far."));
        n.SetTriggerCount("intro", 1);
        n.StartQuest("q1");
        n.SetCustomInt("gates", 2);
        return n;
    }
}
