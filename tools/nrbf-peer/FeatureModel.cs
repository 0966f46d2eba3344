// Classes outside the save model that exercise the rest of the format: shared references, a
// cycle, boxed primitives, primitive, string and object arrays, long null runs.
using System;
using System.Collections.Generic;

namespace NrbfPeer
{
    [Serializable]
    public struct FeaturePoint
    {
        public float x, y;
        public FeaturePoint(float x, float y) { this.x = x; this.y = y; }
    }

    [Serializable]
    public class FeatureNode
    {
        public string name;
        public FeatureNode next;
        public FeaturePoint at;
    }

    [Serializable]
    public class FeatureRoot
    {
        public long big;
        public double ratio;
        public bool flag;
        public object boxed;
        public int[] numbers;
        public string[] names;
        public object[] mixed;
        public FeatureNode first;
        public FeatureNode second;
        public List<FeatureNode> nodes;
        public Dictionary<string, FeatureNode> by_name;
        public FeaturePoint[] points;
        public DateTime utc;
        public DateTime unspecified;
        public string nothing;
    }
}
