// The narrative save classes as the runtime sees them: same full names, same fields in the same
// order as the C++ declarations in talemoot/narrative/save. Keep in step with them. Both peers
// build it (tools/nrbf-peer, tools/tillora-save-peer). The record operations the samples use
// are the C++ record's own, so both sides build their samples by the same steps.
using System;
using System.Collections.Generic;

namespace Talemoot
{
    [Serializable]
    public class DialogueMessageData
    {
        public string actor_id;
        public string actor_title;
        public string text;
        public DialogueMessageData(string actor_id, string actor_title, string text)
        {
            this.actor_id = actor_id; this.actor_title = actor_title; this.text = text;
        }
    }

    [Serializable]
    public class NarrativeData
    {
        public string filename;
        public string version;
        public DateTime last_save;
        public List<DialogueMessageData> dialogue_history;
        public Dictionary<string, int> trigger_counts;
        public Dictionary<string, int> quests_status;
        public Dictionary<string, int> quests_progress;
        public Dictionary<string, int> custom_values_int;
        public Dictionary<string, float> custom_values_float;
        public Dictionary<string, string> custom_values_str;
        public Dictionary<string, int> actor_values;

        public NarrativeData() { }

        public NarrativeData(string filename, string version, DateTime last_save)
        {
            this.filename = filename; this.version = version; this.last_save = last_save;
            dialogue_history = new List<DialogueMessageData>();
            trigger_counts = new Dictionary<string, int>();
            quests_status = new Dictionary<string, int>();
            quests_progress = new Dictionary<string, int>();
            custom_values_int = new Dictionary<string, int>();
            custom_values_float = new Dictionary<string, float>();
            custom_values_str = new Dictionary<string, string>();
            actor_values = new Dictionary<string, int>();
        }

        public void AddToHistory(DialogueMessageData msg) { dialogue_history.Add(msg); }
        public void SetTriggerCount(string event_id, int value) { trigger_counts[event_id] = value; }
        public int GetQuestStatus(string quest_id) { int s; return quests_status.TryGetValue(quest_id, out s) ? s : 0; }
        public void StartQuest(string quest_id) { if (GetQuestStatus(quest_id) <= 0) quests_status[quest_id] = 1; }
        public void CancelQuest(string quest_id) { if (GetQuestStatus(quest_id) > 0) quests_status[quest_id] = 0; }
        public void CompleteQuest(string quest_id) { if (GetQuestStatus(quest_id) > 0) quests_status[quest_id] = 2; }
        public void FailQuest(string quest_id) { if (GetQuestStatus(quest_id) > 0) quests_status[quest_id] = 3; }
        public void AddQuestProgress(string quest_id, string progress, int value)
        {
            string key = quest_id + "-" + progress;
            int old; quests_progress.TryGetValue(key, out old);
            quests_progress[key] = old + value;
        }
        public void SetQuestProgress(string quest_id, string progress, int value) { quests_progress[quest_id + "-" + progress] = value; }
        public void SetActorValue(string actor_id, int value) { actor_values[actor_id] = value; }
        public void SetCustomInt(string val_id, int value) { custom_values_int[val_id] = value; }
        public void SetCustomFloat(string val_id, float value) { custom_values_float[val_id] = value; }
        public void SetCustomString(string val_id, string value) { custom_values_str[val_id] = value; }
        public void DeleteCustomInt(string val_id) { custom_values_int.Remove(val_id); }
        public void DeleteCustomString(string val_id) { custom_values_str.Remove(val_id); }
    }
}
