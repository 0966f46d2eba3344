// The narrative save classes as the runtime sees them. The narrative framework is not built yet;
// the codec's tests keep a test model of the same classes (tests/platform/serialization/fixtures).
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
    }
}
