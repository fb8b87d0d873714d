"""The Python package: its settings, errors and threads, and its output
against the command's. Run by ctest (tests/CMakeLists.txt) with the
package of the build folder first on PYTHONPATH and the command's path in
FURIGANA_COMMAND."""

import os
import pathlib
import subprocess
import threading

import pytest

import furigana

SENTENCE = "明日、大人が三人来る"
DATA = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data"


@pytest.mark.parametrize(
    "settings, expected",
    [
        ({}, "<ruby>明日<rt>あした</rt></ruby>、<ruby>大人<rt>おとな</rt></ruby>が<ruby>三人<rt>さんにん</rt></ruby>"
             "<ruby>来<rt>く</rt></ruby>る"),
        ({"format": "aozora"}, "｜明日《あした》、｜大人《おとな》が｜三人《さんにん》｜来《く》る"),
        ({"format": "parens", "reading": "standard"}, "明日(あした)、大人(おとな)が三(さん)人(にん)来(く)る"),
        ({"format": "parens", "known": "grade:1"}, "明日(あした)、大人が三人来(く)る"),
        ({"format": "rp", "known": "joyo"}, SENTENCE),
    ],
)
def test_settings_give_their_markup_and_readings(settings, expected):
    assert furigana.annotate(SENTENCE, **settings) == expected
    assert furigana.Annotator(**settings).annotate(SENTENCE) == expected


def test_words_files_give_their_readings(tmp_path):
    words = tmp_path / "words.txt"
    words.write_text("鬼滅の刃\tきめつのやいば\n# a comment\nbad line\n", encoding="utf-8")
    text = "鬼滅の刃を読む"
    assert furigana.annotate(text, format="parens") == "鬼(おに)滅(めつ)の刃(は)を読(よ)む"
    assert furigana.annotate(text, format="parens", words=[str(words)]) == "鬼(き)滅(めつ)の刃(やいば)を読(よ)む"
    annotator = furigana.Annotator(format="parens", words=[str(words)])
    assert annotator.warnings == f"{words}:3: no tab or comma between the surface and the reading\n"


def test_annotators_of_other_settings_side_by_side():
    ruby, aozora = furigana.Annotator(), furigana.Annotator(format="aozora")
    standard = furigana.Annotator(reading="standard", format="aozora")
    text = "二人で来る"
    assert [ruby.annotate(text), aozora.annotate(text), standard.annotate(text)] == [
        "<ruby>二人<rt>ふたり</rt></ruby>で<ruby>来<rt>く</rt></ruby>る",
        "｜二人《ふたり》で｜来《く》る",
        "｜二《に》｜人《にん》で｜来《く》る",
    ]


def test_annotate_many_keeps_order_and_equals_one_call_each():
    annotator = furigana.Annotator(format="parens")
    texts = [f"{n}人が{SENTENCE}\n" for n in range(300)] + ["", "\udcff漢字"]
    many = annotator.annotate_many(texts)
    assert many == [annotator.annotate(t) for t in texts]
    assert many[-1] == "\udcff漢字(かんじ)"  # a byte that is not UTF-8 passes through
    assert annotator.annotate_many(iter(texts[:3]), jobs=1) == many[:3]
    assert annotator.annotate_many([]) == []


def test_threads_share_one_annotator():
    annotator = furigana.Annotator(format="aozora")
    expected = annotator.annotate(SENTENCE)
    results = []

    def work():
        results.append(all(annotator.annotate(SENTENCE) == expected for _ in range(50)))

    threads = [threading.Thread(target=work) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == [True] * 4


@pytest.mark.parametrize(
    "settings, message",
    [
        ({"format": "html"}, "unknown format 'html' (ruby, rp, aozora, brackets, parens)"),
        ({"reading": "fast"}, "unknown reading 'fast' (standard, improved)"),
        ({"known": "grade:9"}, "known: no school grade 9 (grades are 1 to 6)"),
        ({"words": ["/nonexistent/words.txt"]}, "/nonexistent/words.txt"),
        ({"dictionary": "unidic", "reading": "standard"}, "the standard readings are IPADIC's alone"),
    ],
)
def test_bad_settings_raise_the_librarys_message(settings, message):
    with pytest.raises(furigana.Error) as raised:
        furigana.Annotator(**settings)
    assert message in str(raised.value)
    assert isinstance(raised.value, Exception)


def test_a_text_must_be_a_str():
    with pytest.raises(TypeError):
        furigana.Annotator().annotate(b"bytes")
    with pytest.raises(TypeError):
        furigana.Annotator().annotate_many(["ok", 3])


def test_type_hints_are_shipped():
    folder = pathlib.Path(furigana.__file__).parent
    assert (folder / "py.typed").exists()
    stub = (folder / "__init__.pyi").read_text(encoding="utf-8")
    assert "def annotate_many(self, texts: Iterable[str], jobs: Optional[int] = None) -> List[str]: ..." in stub


@pytest.mark.skipif("FURIGANA_COMMAND" not in os.environ, reason="FURIGANA_COMMAND names no furigana command")
@pytest.mark.parametrize("reading", ["standard", "improved"])
def test_equal_to_the_command(reading):
    command = os.environ["FURIGANA_COMMAND"]
    for text in [DATA / "gold" / "fiction.txt", DATA / "standard" / "gold-news.txt"]:
        expected = subprocess.run([command, "--quiet", "--format", "ruby", "--reading", reading, str(text)],
                                  capture_output=True, check=True).stdout.decode("utf-8", "surrogateescape")
        whole = text.read_bytes().decode("utf-8", "surrogateescape")
        annotator = furigana.Annotator(reading=reading)
        assert annotator.annotate(whole) == expected
        # Line by line, as annotate_many is used, the lines join to the same.
        lines = whole.splitlines(keepends=True)
        assert "".join(annotator.annotate_many(lines)) == expected
