# groff 1.22 does not break lines of Japanese: allow a break after every kana, kanji and full-width
# mark, but never before the marks that must not start a line. Run with LC_ALL=C (bytes).
/^\.\\"/b
s/([\xE3-\xE9\xEF][\x80-\xBF][\x80-\xBF])/\1\\:/g
s/\\:(、|。|，|．|）|」|』|ー|・|ぁ|ぃ|ぅ|ぇ|ぉ|っ|ゃ|ゅ|ょ|ァ|ィ|ゥ|ェ|ォ|ッ|ャ|ュ|ョ|：)/\1/g
/^\.TH /a .ad l
